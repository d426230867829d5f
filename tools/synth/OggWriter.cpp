/*
 * Turns a buffer of interleaved floats into an Ogg Vorbis stream in memory. Samples go to the
 * encoder in chunks and come back as blocks, then packets, which are gathered into Ogg pages that
 * Append copies onto the output. The three header packets have to go in first and be flushed, so
 * that audio starts on a fresh page. The output is added to, not cleared.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace synth {

namespace {

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool EncodeOgg(const std::vector<float>& interleaved, int channels, float quality, uint32_t serial,
               std::vector<uint8_t>& out, std::string& error) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, 44100, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused the settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "vexmoor-synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask keeps the serial a non-negative int: 0x80000001 becomes 1.
    ogg_stream_init(&stream, int(serial & 0x7fffffff));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) Append(out, page);

    const size_t frames = interleaved.size() / size_t(channels);
    const size_t chunk = 4096;
    size_t done = 0;
    bool end = false;
    while (!end) {
        // Zero once the input is used up, and writing zero samples is how libvorbis learns of the
        // end: 10000 frames go in as 4096, 4096, 1808 and then 0.
        size_t n = std::min(chunk, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        std::clamp(interleaved[(done + i) * size_t(channels) + size_t(c)], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // Normally the page flagged as end of stream has set end by now. If none came, this
        // flushes what is left and stops the loop, since n would stay 0 from here on.
        if (n == 0 && !end) {
            while (ogg_stream_flush(&stream, &page)) Append(out, page);
            end = true;
        }
    }

    // The info is cleared last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace synth
