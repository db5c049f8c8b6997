#pragma once
// FFmpeg's libraries, loaded on first use rather than at the program's start
// (they and what they pull in are most of the libraries the program would
// map): the functions the audio notes and the video camera call, found in
// them once for the process.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <string>

#include "tolvarine/base/result.hpp"

namespace tolvarine::platform::media {

// Each function called, with the library that holds it.
#define TOLVARINE_FFMPEG_FUNCTIONS(X)       \
  X(avutil, av_strerror)                    \
  X(avutil, av_log_set_level)               \
  X(avutil, av_max_alloc)                   \
  X(avutil, av_malloc)                      \
  X(avutil, av_free)                        \
  X(avutil, av_freep)                       \
  X(avutil, av_sample_fmt_is_planar)        \
  X(avutil, av_get_packed_sample_fmt)       \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_frame_unref)                 \
  X(avcodec, avcodec_find_decoder)          \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_send_packet)           \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_unref)               \
  X(avformat, avio_alloc_context)           \
  X(avformat, avio_context_free)            \
  X(avformat, avformat_alloc_context)       \
  X(avformat, avformat_open_input)          \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_close_input)         \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_read_frame)                \
  X(avformat, av_guess_frame_rate)          \
  X(swscale, sws_getCachedContext)          \
  X(swscale, sws_scale)                     \
  X(swscale, sws_freeContext)

struct Ffmpeg {
#define TOLVARINE_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
  TOLVARINE_FFMPEG_FUNCTIONS(TOLVARINE_FFMPEG_POINTER)
#undef TOLVARINE_FFMPEG_POINTER
};

// The file names of the libraries: by default the sonames of the versions
// the program was built against.
struct FfmpegLibraries {
  std::string avutil, avcodec, avformat, swscale;
};
FfmpegLibraries default_ffmpeg_libraries();

// Loads the libraries named and finds every function in them; an error
// names the library that cannot be loaded or the function it lacks. The
// libraries stay loaded for the life of the process.
Result<Ffmpeg, std::string> load_ffmpeg(const FfmpegLibraries& libraries);

// The default libraries, loaded by the first call from any thread; every
// later call gives the same functions, or the same error.
const Result<Ffmpeg, std::string>& ffmpeg();

}  // namespace tolvarine::platform::media
