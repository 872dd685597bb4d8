#include "platform/audio/VorbisShape.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

namespace swish {

namespace {

constexpr long kChunk = 8192;

struct File {
    std::FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

// The libraries' states, cleared in the order they were set up whatever way the read ends.
struct States {
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    bool streamOpen = false;
    States() {
        ogg_sync_init(&sync);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~States() {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        if (streamOpen) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }
    States(const States&) = delete;
    States& operator=(const States&) = delete;
};

// The next whole page from the file (checksum verified by the library); false at its end, at
// bytes that are not a page (a well-made file has none), or after `budget` bytes without a page.
bool NextPage(std::FILE* f, ogg_sync_state& sync, ogg_page& page, long budget = -1) {
    for (long read = 0;; read += kChunk) {
        const int got = ogg_sync_pageout(&sync, &page);
        if (got == 1) return true;
        if (got < 0) return false;
        if (budget >= 0 && read >= budget) return false;
        char* buffer = ogg_sync_buffer(&sync, kChunk);
        if (!buffer) return false;
        const std::size_t n = std::fread(buffer, 1, kChunk, f);
        if (n == 0) return false;
        ogg_sync_wrote(&sync, static_cast<long>(n));
    }
}

// The granule position of the last page of stream `serial` that has one, looking back from the
// end of the file in growing windows; -1 when there is none, or when the file does not end
// cleanly (a cut or damaged last page, bytes between pages): such a file is left to the full
// reader, which decides what it is.
ogg_int64_t LastGranule(std::FILE* f, long fileSize, int serial) {
    for (long window = 64 * 1024;; window *= 4) {
        const long from = window >= fileSize ? 0 : fileSize - window;
        if (std::fseek(f, from, SEEK_SET) != 0) return -1;
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        ogg_int64_t last = -1;
        long at = from, lastEnd = -1;
        bool synced = false, hole = false;
        for (;;) {
            ogg_page page;
            const long got = ogg_sync_pageseek(&sync, &page);
            if (got > 0) {
                synced = true;
                at += got;
                lastEnd = at;
                if (ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) != -1) last = ogg_page_granulepos(&page);
                continue;
            }
            if (got < 0) {
                // Skipping into the first page is expected: the window starts inside one.
                if (synced || from == 0) hole = true;
                at -= got;
                continue;
            }
            char* buffer = ogg_sync_buffer(&sync, kChunk);
            const std::size_t n = buffer ? std::fread(buffer, 1, kChunk, f) : 0;
            if (n == 0) break;
            ogg_sync_wrote(&sync, static_cast<long>(n));
        }
        ogg_sync_clear(&sync);
        if (hole || lastEnd != fileSize) return -1;
        if (last != -1 || from == 0) return last;
    }
}

}  // namespace

std::optional<SoundShape> ReadVorbisShape(const std::filesystem::path& path) {
    File file;
    file.f = std::fopen(path.c_str(), "rb");
    if (!file.f || std::fseek(file.f, 0, SEEK_END) != 0) return std::nullopt;
    const long fileSize = std::ftell(file.f);
    if (fileSize <= 0 || std::fseek(file.f, 0, SEEK_SET) != 0) return std::nullopt;

    const auto s = std::make_unique<States>();
    ogg_page page;
    // A file that does not start with a stream is not searched through.
    if (!NextPage(file.f, s->sync, page, kChunk) || !ogg_page_bos(&page)) return std::nullopt;
    const int serial = ogg_page_serialno(&page);
    if (ogg_stream_init(&s->stream, serial) != 0) return std::nullopt;
    s->streamOpen = true;
    ogg_stream_pagein(&s->stream, &page);

    // The identification, comment and setup headers.
    ogg_packet packet;
    for (int headers = 0; headers < 3;) {
        const int got = ogg_stream_packetout(&s->stream, &packet);
        if (got < 0) return std::nullopt;
        if (got == 0) {
            if (!NextPage(file.f, s->sync, page)) return std::nullopt;
            ogg_stream_pagein(&s->stream, &page);  // another stream's page is refused
            continue;
        }
        if (vorbis_synthesis_headerin(&s->info, &s->comment, &packet) != 0) return std::nullopt;
        ++headers;
    }
    // The setup header ends its page; audio sharing it is not a stream this reader knows.
    if (ogg_stream_packetpeek(&s->stream, nullptr) != 0) return std::nullopt;

    // The first audio page: its granule position less the samples its packets decode to is where
    // the stream's count starts (zero unless the encoder trimmed its start).
    do {
        if (!NextPage(file.f, s->sync, page)) return std::nullopt;
    } while (ogg_page_serialno(&page) != serial);
    if (ogg_stream_pagein(&s->stream, &page) != 0) return std::nullopt;
    ogg_int64_t pageGranule = -1;
    long decoded = 0, previous = -1;
    for (;;) {
        const int got = ogg_stream_packetout(&s->stream, &packet);
        if (got == 0) break;
        if (got < 0) return std::nullopt;
        const long block = vorbis_packet_blocksize(&s->info, &packet);
        if (block >= 0) {
            if (previous >= 0) decoded += (previous + block) >> 2;
            previous = block;
        }
        pageGranule = packet.granulepos;
    }
    if (pageGranule < 0) return std::nullopt;
    // A stream that ends on its first audio page counts from zero: its last position is cut to
    // the sound's true end, short of what the blocks decode to. Any other page short of its
    // blocks is a start trimmed in a way this reader does not vouch for.
    const bool last = ogg_page_eos(&page) != 0;
    if (last ? decoded < pageGranule : decoded > pageGranule) return std::nullopt;
    const ogg_int64_t start = last ? 0 : pageGranule - decoded;

    const ogg_int64_t end = LastGranule(file.f, fileSize, serial);
    if (end < start) return std::nullopt;
    SoundShape shape;
    shape.channels = s->info.channels;
    shape.sampleRate = static_cast<int>(s->info.rate);
    shape.frames = end - start;
    return shape;
}

}  // namespace swish
