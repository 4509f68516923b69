/*
 * Decodes a whole MP3 held in memory by letting mpg123 pull its input through a pair of read and
 * seek callbacks. decodeMp3 starts the library, pins the output to one format, attaches the
 * callbacks and then appends decoded blocks to pcm until the stream ends. A failure on the way
 * fills error and leaves pcm empty.
 */
#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace pf {

namespace {

// The file's bytes as the decoder's input: reads and seeks, the way a file would, within memory we
// do not own.
struct MemoryInput {
    // Points into the caller's string without copying it, so that string must stay unchanged until
    // decoding ends.
    const char* data;
    size_t size;
    size_t pos = 0;
};

mpg123_ssize_t readMemory(void* handle, void* out, size_t count) {
    auto* in = static_cast<MemoryInput*>(handle);
    // At or past the end the count is 0, which mpg123 takes as end of input. With 100 bytes left
    // and 4096 asked for, 100 are copied.
    const size_t n = in->pos < in->size ? std::min(count, in->size - in->pos) : 0;
    std::memcpy(out, in->data + in->pos, n);
    in->pos += n;
    return mpg123_ssize_t(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* in = static_cast<MemoryInput*>(handle);
    off_t base = 0;
    if (whence == SEEK_CUR) base = off_t(in->pos);
    else if (whence == SEEK_END) base = off_t(in->size);
    else if (whence != SEEK_SET) return -1;
    // From the end of a 1000-byte input, an offset of -128 lands on 872; a target below zero is
    // refused and leaves pos as it was.
    const off_t target = base + offset;
    // Like a file, the input may be sought past its end; reads there find nothing.
    if (target < 0) return -1;
    in->pos = size_t(target);
    return target;
}

struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

bool libraryReady(std::string& error) {
    // The library is initialised once per process and its status is kept, so after a failed start
    // later calls report the same error without trying again.
    static std::once_flag once;
    static int status = MPG123_ERR;
    std::call_once(once, [] { status = mpg123_init(); });
    if (status != MPG123_OK) error = std::string("the MP3 decoder did not start: ") + mpg123_plain_strerror(status);
    return status == MPG123_OK;
}

}  // namespace

bool decodeMp3(const std::string& bytes, std::vector<int16_t>& pcm, std::string& error) {
    pcm.clear();
    if (!libraryReady(error)) return false;
    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> mh(mpg123_new(nullptr, &status));
    if (!mh) {
        error = std::string("the MP3 decoder did not start: ") + mpg123_plain_strerror(status);
        return false;
    }
    // One output format only, so mpg123 duplicates mono and resamples other rates for us.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    mpg123_param(mh.get(), MPG123_FORCE_RATE, kSoundRate, 0);
    // Clears the formats mpg123 would otherwise accept, leaving the one added next as the only
    // possible output.
    mpg123_format_none(mh.get());
    if (mpg123_format(mh.get(), kSoundRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
        error = std::string("the MP3 decoder refuses 44100 Hz stereo: ") + mpg123_strerror(mh.get());
        return false;
    }
    MemoryInput input{bytes.data(), bytes.size()};
    if (mpg123_replace_reader_handle(mh.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh.get(), &input) != MPG123_OK) {
        error = std::string("the MP3 stream could not be opened: ") + mpg123_strerror(mh.get());
        return false;
    }

    unsigned char buffer[16384];
    for (;;) {
        size_t done = 0;
        status = mpg123_read(mh.get(), buffer, sizeof buffer, &done);
        const auto* samples = reinterpret_cast<const int16_t*>(buffer);
        // done counts bytes: a full buffer of 16384 gives 8192 samples, or 4096 stereo frames. The
        // samples are appended before the status is examined, so data delivered together with the
        // end of the stream is kept.
        pcm.insert(pcm.end(), samples, samples + done / sizeof(int16_t));
        if (status == MPG123_OK || status == MPG123_NEW_FORMAT) continue;
        if (status == MPG123_DONE) break;
        // MPG123_ERR only says that the handle holds the details; other codes carry their own
        // text.
        error = std::string("the MP3 stream is damaged: ") +
                (status == MPG123_ERR ? mpg123_strerror(mh.get()) : mpg123_plain_strerror(status));
        // Audio decoded before the damage is discarded, so a caller never gets a partial sound.
        pcm.clear();
        return false;
    }
    if (pcm.empty()) {
        error = "no MP3 audio in the data";
        return false;
    }
    // A stray odd sample would shift left and right from then on.
    pcm.resize(pcm.size() - pcm.size() % kSoundChannels);
    return true;
}

}  // namespace pf
