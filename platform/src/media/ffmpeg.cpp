/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers from them. Both
 * the loading and the lookup expand from the same set of four libraries, and the first thing
 * absent ends the load with its name in the error.
 */
#include "media/ffmpeg.hpp"

#include <dlfcn.h>

namespace tolvarine::platform::media {
namespace {

// The soname of a library of the given major version.
std::string soname(const char* library, int major) {
  // The library "avutil" with major version 5 gives "libavutil.so.5".
  return "lib" + std::string(library) + ".so." + std::to_string(major);
}

// The field names must match the library names in TOLVARINE_FFMPEG_FUNCTIONS, because the lookup
// macro uses them as members of both this struct and FfmpegLibraries.
struct Handles {
  void* avutil = nullptr;
  void* avcodec = nullptr;
  void* avformat = nullptr;
  void* swscale = nullptr;
};

Result<void*, std::string> open_library(const std::string& name) {
  // RTLD_NOW resolves every symbol here, so a broken library fails now and not in the middle of a
  // later call. RTLD_LOCAL keeps its symbols out of the lookup of libraries loaded afterwards.
  if (void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  const char* why = ::dlerror();
  return fail("FFmpeg is not available: " + std::string(why ? why : name + " cannot be loaded"));
}

}  // namespace

FfmpegLibraries default_ffmpeg_libraries() {
  return {soname("avutil", LIBAVUTIL_VERSION_MAJOR), soname("avcodec", LIBAVCODEC_VERSION_MAJOR),
          soname("avformat", LIBAVFORMAT_VERSION_MAJOR), soname("swscale", LIBSWSCALE_VERSION_MAJOR)};
}

Result<Ffmpeg, std::string> load_ffmpeg(const FfmpegLibraries& libraries) {
  Handles handles;
  for (auto [slot, name] :
       {std::pair{&handles.avutil, &libraries.avutil}, std::pair{&handles.avcodec, &libraries.avcodec},
        std::pair{&handles.avformat, &libraries.avformat}, std::pair{&handles.swscale, &libraries.swscale}}) {
    auto opened = open_library(*name);
    if (!opened) return tl::unexpected(std::move(opened.error()));
    *slot = *opened;
  }
  Ffmpeg out;
// Expanded once per function: the pointer takes its type from FFmpeg's own header, and the return
// leaves load_ffmpeg itself, so a table with gaps is not handed out.
#define TOLVARINE_FFMPEG_FIND(library, name)                                        \
  out.name = reinterpret_cast<decltype(out.name)>(::dlsym(handles.library, #name)); \
  if (out.name == nullptr) return fail("FFmpeg is not available: " + libraries.library + " lacks " #name);
  TOLVARINE_FFMPEG_FUNCTIONS(TOLVARINE_FFMPEG_FIND)
#undef TOLVARINE_FFMPEG_FIND
  return out;
}

const Result<Ffmpeg, std::string>& ffmpeg() {
  static const Result<Ffmpeg, std::string> loaded = load_ffmpeg(default_ffmpeg_libraries());
  return loaded;
}

}  // namespace tolvarine::platform::media
