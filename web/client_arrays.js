// glDrawElements for client-side vertex arrays (-sFULL_ES2). Emscripten's
// own uploads as many vertices as the draw has indices, so a draw whose
// indices reach further (freeglut's spheres, one strip of a mesh at a time)
// reads past what was uploaded. This one uploads every vertex up to the
// largest index. Indices in an element buffer cannot be read here; those
// draws upload as before. gl4es reaches it by emscripten_glDrawElements,
// the name that GetProcAddress gives.
mergeInto(LibraryManager.library, {
  glDrawElements__sig: 'viiii',
  glDrawElements__deps: ['emscripten_glDrawElements'],
  glDrawElements: function(mode, count, type, indices) {
    _emscripten_glDrawElements(mode, count, type, indices);
  },
  emscripten_glDrawElements__sig: 'viiii',
  emscripten_glDrawElements: function(mode, count, type, indices) {
    var vertices = count;
    var buf;
    if (!GLctx.currentElementArrayBufferBinding) {
      var size = GL.calcBufLength(1, type, 0, count);
      var view = type == 0x1405 /*GL_UNSIGNED_INT*/ ? HEAPU32.subarray(indices >> 2, (indices >> 2) + count)
               : type == 0x1403 /*GL_UNSIGNED_SHORT*/ ? HEAPU16.subarray(indices >> 1, (indices >> 1) + count)
               : HEAPU8.subarray(indices, indices + count);
      var largest = 0;
      for (var i = 0; i < count; ++i) {
        if (view[i] > largest) largest = view[i];
      }
      vertices = largest + 1;
      buf = GL.getTempIndexBuffer(size);
      GLctx.bindBuffer(0x8893 /*GL_ELEMENT_ARRAY_BUFFER*/, buf);
      GLctx.bufferSubData(0x8893 /*GL_ELEMENT_ARRAY_BUFFER*/, 0, HEAPU8.subarray(indices, indices + size));
      indices = 0;
    }
    GL.preDrawHandleClientVertexAttribBindings(vertices);
    GLctx.drawElements(mode, count, type, indices);
    GL.postDrawHandleClientVertexAttribBindings(vertices);
    if (!GLctx.currentElementArrayBufferBinding) {
      GLctx.bindBuffer(0x8893 /*GL_ELEMENT_ARRAY_BUFFER*/, null);
    }
  },
});
