/*
 * Encodes interleaved float samples as a complete Ogg Vorbis file in memory. Samples pass through
 * the Vorbis analysis state in blocks, come out as packets, and the Ogg stream gathers those into
 * pages that are appended to the result. The three header packets must go in before any audio, and
 * an empty write must close the audio before the last flush.
 */
#include "tools/pack/sound/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace pack {
namespace {

// Vorbis quality 0.3 (q3): synthesised tones and noise sound the same as the
// PCM at about a tenth of its size.
constexpr float kQuality = 0.3f;
constexpr int kSerial = 1;
constexpr long kBlockFrames = 4096;

// A page is two separate buffers owned by libogg, so both are copied before the next page is asked
// for.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOgg(const RenderedSound& sound) {
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, sound.channels, sound.rate, kQuality);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  std::vector<uint8_t> out;
  ogg_packet header, commentHeader, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) Append(out, page);  // audio starts on a fresh page

  // A frame is one sample for each channel, so sound.channels must not be zero.
  const long frames = long(sound.samples.size()) / sound.channels;
  for (long at = 0;; at += kBlockFrames) {
    // With 10000 frames the counts are 4096, 4096, 1808 and then -2288, which is clamped to 0
    // below and ends the stream.
    const long count = std::min(kBlockFrames, frames - at);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, int(count));
      // The encoder wants one array per channel, while the samples are interleaved.
      for (long i = 0; i < count; ++i)
        for (int c = 0; c < sound.channels; ++c) buffer[c][i] = sound.samples[size_t((at + i) * sound.channels + c)];
    }
    vorbis_analysis_wrote(&dsp, int(std::max(count, 0L)));  // zero marks the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) Append(out, page);
      }
    }
    // Leaves only after the closing write has been drained, otherwise the final packets would be
    // lost.
    if (count <= 0) break;
  }
  while (ogg_stream_flush(&stream, &page)) Append(out, page);

  // Released in reverse order of setup, since the block refers to the analysis state and that to
  // the info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace pack
