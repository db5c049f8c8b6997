# Third-party libraries, each wrapped as an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(nlohmann_json 3 REQUIRED)
find_package(tl-expected REQUIRED)

pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

if(TOLVARINE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TOLVARINE_BENCH AND NOT TOLVARINE_FUZZ)
  find_package(benchmark REQUIRED)
endif()

if(TOLVARINE_CLIENT)
  find_package(OpenGL REQUIRED)
  find_package(Freetype REQUIRED)
  pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)

  # Dear ImGui from the Debian package, with the GLFW and OpenGL 3 backends
  # compiled from the example sources the package ships.
  set(IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
  add_library(imgui_backends STATIC
    ${IMGUI_BACKENDS}/imgui_impl_glfw.cpp
    ${IMGUI_BACKENDS}/imgui_impl_opengl3.cpp)
  target_include_directories(imgui_backends SYSTEM PUBLIC /usr/include/imgui /usr/include/imgui/backends /usr/include/stb)
  # The loader header in the package indexes past a declared array; it is third-party code.
  target_compile_options(imgui_backends PRIVATE -w -fno-sanitize=all)
  target_link_libraries(imgui_backends PUBLIC
    /usr/lib/x86_64-linux-gnu/libimgui.a stb Freetype::Freetype PkgConfig::GLFW OpenGL::GL ${CMAKE_DL_LIBS})
  add_library(imgui::imgui ALIAS imgui_backends)
endif()

# MuPDF, linked into the render module only: the Debian mupdf.pc lacks the
# libraries its static archives need.
add_library(mupdf_static INTERFACE)
target_link_libraries(mupdf_static INTERFACE
  /usr/lib/libmupdf.a /usr/lib/libmupdf-third.a
  harfbuzz freetype jbig2dec openjp2 jpeg z gumbo mujs m)
add_library(mupdf::mupdf ALIAS mupdf_static)
