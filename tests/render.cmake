# Rendering tests; included from tests/CMakeLists.txt.

# viewer_add_render_test(NAME source...): a test with the rendering helpers
# and their wraps around the texture loader, texture names, redisplay
# requests and the loader's buffer allocation.
function(viewer_add_render_test name)
  viewer_add_test(${name} ${ARGN} support/render_support.cpp)
  target_link_options(${name} PRIVATE
    "LINKER:--wrap=_Z11LoadTexturePKci"
    "LINKER:--wrap=glutPostRedisplay")
  # operator new[](size, nothrow) and glGenTextures: see render_support.cpp.
  if(WIN32)
    target_link_options(${name} PRIVATE
      "LINKER:--wrap=_ZnayRKSt9nothrow_t" "LINKER:--wrap=__imp_glGenTextures")
  else()
    target_link_options(${name} PRIVATE
      "LINKER:--wrap=_ZnamRKSt9nothrow_t" "LINKER:--wrap=glGenTextures")
  endif()
endfunction()

viewer_add_render_test(render_texture_loader_test render_texture_loader_test.cpp)
viewer_add_render_test(render_scene_test render_scene_test.cpp)
viewer_add_render_test(render_lighting_test render_lighting_test.cpp)
