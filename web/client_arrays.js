// glDrawElements and glDrawArrays for client-side vertex arrays
// (-sFULL_ES2).
//
// Emscripten's own glDrawElements uploads as many vertices as the draw has indices, so a
// draw whose indices reach further (freeglut's spheres, one strip of a mesh
// at a time) reads past what was uploaded. This one uploads every vertex up
// to the largest index.
//
// It also keeps what it uploaded. Every frame the program's shapes hand GL
// the same arrays again, and each upload into a buffer that a draw still
// uses makes the browser wait for that draw. So each client array (indices too) is
// kept in a buffer of its own, found by its address and length, and is
// uploaded again only when its bytes differ from those kept: the bytes are
// compared on every draw, so a draw always uses what the program's memory
// holds at that moment.
//
// Indices in an element buffer cannot be read here; those draws upload the
// vertex arrays as Emscripten does. gl4es reaches these by
// emscripten_glDrawElements and emscripten_glDrawArrays, the names that
// GetProcAddress gives.
mergeInto(LibraryManager.library, {
  $clientArrays: {
    // "target address length" -> {target, buffer, bytes, used}: the buffer,
    // a copy of what it holds, and when it was last used. Made on first use:
    // the library's objects are written out as source, where a Map would not
    // survive.
    kept: null,
    // Far more than one frame needs. Arrays that come at new addresses (the
    // shapes' arrays are allocated afresh at each call) would otherwise make
    // buffers without end: past the limit the half used longest ago goes, and
    // its buffers are used again.
    limit: 4096,
    clock: 0,
    // Buffers of dropped arrays, by target: WebGL never lets a buffer that
    // held vertices hold indices, nor the other way round.
    spare: {},
    // The buffer holding HEAPU8[address, address + length), uploaded when new
    // or changed; it is left bound to `target`.
    buffer: function(target, address, length) {
      if (!clientArrays.kept) clientArrays.kept = new Map();
      var key = target + ' ' + address + ' ' + length;
      var entry = clientArrays.kept.get(key);
      var now = HEAPU8.subarray(address, address + length);
      var clock = ++clientArrays.clock;
      if (entry && clientArrays.same(entry.bytes, now)) {
        entry.used = clock;
        GLctx.bindBuffer(target, entry.buffer);
        return entry.buffer;
      }
      if (!entry) {
        if (clientArrays.kept.size >= clientArrays.limit) clientArrays.forgetOld(clock - clientArrays.limit / 2);
        var spare = clientArrays.spare[target] || (clientArrays.spare[target] = []);
        entry = { target: target, buffer: spare.pop() || GLctx.createBuffer(), bytes: new Uint8Array(length) };
        clientArrays.kept.set(key, entry);
      }
      entry.used = clock;
      entry.bytes.set(now);
      GLctx.bindBuffer(target, entry.buffer);
      // New storage each time: no wait for draws that use the old bytes.
      GLctx.bufferData(target, now, 0x88E0 /*GL_STREAM_DRAW*/);
      return entry.buffer;
    },
    same: function(a, b) {
      // Four bytes at a time where both start on a multiple of four.
      var n = a.length;
      var i = 0;
      if ((b.byteOffset & 3) == 0) {
        var a4 = new Int32Array(a.buffer, 0, n >> 2);
        var b4 = new Int32Array(b.buffer, b.byteOffset, n >> 2);
        for (; i < a4.length; ++i) {
          if (a4[i] !== b4[i]) return false;
        }
        i <<= 2;
      }
      for (; i < n; ++i) {
        if (a[i] !== b[i]) return false;
      }
      return true;
    },
    // Points each client-side vertex array that is on at a buffer holding
    // its first `vertices` vertices.
    attributes: function(vertices) {
      for (var i = 0; i < GL.currentContext.maxVertexAttribs; ++i) {
        var cb = GL.currentContext.clientBuffers[i];
        if (!cb.clientside || !cb.enabled) continue;
        clientArrays.buffer(0x8892 /*GL_ARRAY_BUFFER*/, cb.ptr, GL.calcBufLength(cb.size, cb.type, cb.stride, vertices));
        GLctx.vertexAttribPointer(i, cb.size, cb.type, !!cb.normalized, cb.stride, 0);
      }
    },
    forgetOld: function(before) {
      clientArrays.kept.forEach(function(entry, key) {
        if (entry.used >= before) return;
        clientArrays.spare[entry.target].push(entry.buffer);
        clientArrays.kept.delete(key);
      });
    },
  },

  glDrawArrays__sig: 'viii',
  glDrawArrays__deps: ['emscripten_glDrawArrays'],
  glDrawArrays: function(mode, first, count) {
    _emscripten_glDrawArrays(mode, first, count);
  },
  emscripten_glDrawArrays__sig: 'viii',
  emscripten_glDrawArrays__deps: ['$clientArrays'],
  emscripten_glDrawArrays: function(mode, first, count) {
    clientArrays.attributes(first + count);
    GLctx.drawArrays(mode, first, count);
    GLctx.bindBuffer(0x8892 /*GL_ARRAY_BUFFER*/, GL.buffers[GLctx.currentArrayBufferBinding]);
  },

  glDrawElements__sig: 'viiii',
  glDrawElements__deps: ['emscripten_glDrawElements'],
  glDrawElements: function(mode, count, type, indices) {
    _emscripten_glDrawElements(mode, count, type, indices);
  },
  emscripten_glDrawElements__sig: 'viiii',
  emscripten_glDrawElements__deps: ['$clientArrays'],
  emscripten_glDrawElements: function(mode, count, type, indices) {
    if (GLctx.currentElementArrayBufferBinding) {
      GL.preDrawHandleClientVertexAttribBindings(count);
      GLctx.drawElements(mode, count, type, indices);
      GL.postDrawHandleClientVertexAttribBindings(count);
      return;
    }
    var size = GL.calcBufLength(1, type, 0, count);
    var view = type == 0x1405 /*GL_UNSIGNED_INT*/ ? HEAPU32.subarray(indices >> 2, (indices >> 2) + count)
             : type == 0x1403 /*GL_UNSIGNED_SHORT*/ ? HEAPU16.subarray(indices >> 1, (indices >> 1) + count)
             : HEAPU8.subarray(indices, indices + count);
    var largest = 0;
    for (var i = 0; i < count; ++i) {
      if (view[i] > largest) largest = view[i];
    }
    clientArrays.attributes(largest + 1);
    clientArrays.buffer(0x8893 /*GL_ELEMENT_ARRAY_BUFFER*/, indices, size);
    GLctx.drawElements(mode, count, type, 0);
    GLctx.bindBuffer(0x8892 /*GL_ARRAY_BUFFER*/, GL.buffers[GLctx.currentArrayBufferBinding]);
    GLctx.bindBuffer(0x8893 /*GL_ELEMENT_ARRAY_BUFFER*/, null);
  },
});
