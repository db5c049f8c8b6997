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
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

# The reader's libraries (qpdf, zlib, libdeflate) and ICU as a program that
# links the reader alone takes them (tolvarine_reader_program below): from
# their static archives, with GnuTLS (qpdf's cryptography) and its own chain; Debian ships each
# archive beside its shared library, all but p11-kit's. Loading the shared
# ones (qpdf, libstdc++, GnuTLS, nettle, hogweed, gmp, tasn1, idn2,
# libunistring, ICU, ...) cost a fresh process reading one page more than
# the reading itself. Every other program keeps the shared libraries: the
# desktop program reaches GnuTLS through libcurl too, and two copies of it in
# one process would not share their state.
# Without one of the archives those programs link the shared libraries too.
set(static_reader_archives ON)
function(static_archives out)
  set(paths "")
  foreach(lib ${ARGN})
    find_library(static_${lib} NAMES lib${lib}.a)
    if(NOT static_${lib})
      message(WARNING "lib${lib}.a is missing (scripts/debian-packages.txt): the reader's own programs link shared libraries")
      set(static_reader_archives OFF PARENT_SCOPE)
    else()
      list(APPEND paths ${static_${lib}})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
# An interface target that stands for the shared libraries in a program and
# for the static ones in a program that links the reader alone.
set(reader_program "$<BOOL:$<TARGET_PROPERTY:TOLVARINE_READER_PROGRAM>>")
function(reader_link_choice name)
  cmake_parse_arguments(ARG "" "" "SHARED;STATIC" ${ARGN})
  add_library(${name} INTERFACE)
  foreach(item ${ARG_SHARED})
    target_link_libraries(${name} INTERFACE "$<$<NOT:${reader_program}>:${item}>")
  endforeach()
  foreach(item ${ARG_STATIC})
    target_link_libraries(${name} INTERFACE "$<${reader_program}:${item}>")
  endforeach()
endfunction()
pkg_check_modules(P11KIT IMPORTED_TARGET p11-kit-1)
if(NOT P11KIT_FOUND)
  message(WARNING "p11-kit is missing (scripts/debian-packages.txt): the reader's own programs link shared libraries")
  set(static_reader_archives OFF)
endif()
static_archives(static_qpdf qpdf jpeg z gnutls hogweed nettle gmp tasn1 idn2 unistring deflate)
# The reader starts GnuTLS for qpdf itself where its programs do not
# (reading/pdf_crypto.cpp).
pkg_check_modules(GNUTLS REQUIRED IMPORTED_TARGET gnutls)
reader_link_choice(reader_deps SHARED PkgConfig::QPDF PkgConfig::GNUTLS ZLIB::ZLIB PkgConfig::LIBDEFLATE STATIC ${static_qpdf} $<TARGET_NAME_IF_EXISTS:PkgConfig::P11KIT>)
static_archives(static_icu icui18n icuuc icudata)
reader_link_choice(unicode_deps SHARED ICU::uc ICU::i18n ICU::data STATIC ${static_icu} ${CMAKE_DL_LIBS})

# A program that links the reader alone: the libraries above from their
# archives, the C++ runtime linked in, and only the shared libraries it
# calls (the modules below it name OpenSSL and libzip for functions the
# reader does not use). The sanitizer trees keep the shared libraries:
# their runtimes are shared libraries themselves, and their speed is not the
# program's.
function(tolvarine_reader_program target)
  if(TOLVARINE_SANITIZE OR TOLVARINE_TSAN OR TOLVARINE_FUZZ OR NOT static_reader_archives)
    return()
  endif()
  set_target_properties(${target} PROPERTIES TOLVARINE_READER_PROGRAM ON)
  # Linked at a fixed address (these are the benchmarks' and the accuracy
  # tool's programs, not shipped): the linker resolves the pointers in the
  # program's tables itself, so the start neither reads relocations nor
  # writes to the pages that hold those tables (a sixth of its page faults).
  # GnuTLS not started with the program: qpdf needs it only for encrypted
  # documents and for the files it writes, and the reader starts it then.
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/reader_program.cpp)
  target_link_options(${target} PRIVATE -no-pie -Wl,--as-needed -static-libstdc++ -static-libgcc)
endfunction()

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
