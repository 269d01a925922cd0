#pragma once
// Where the HTTP library writes the body of one reply while it reads it: the bytes of a
// JSON body are kept for the parser, those of any other body are counted and dropped,
// and no byte past the limit is taken. A refused write makes the HTTP library end the
// exchange and close its connection, so a body without end costs at most the limit.
//
// The HTTP library writes from its network threads while the first continuation of the
// exchange may switch the buffer to dropping; a mutex orders the two. The buffer is
// write-only: every read operation reports the end of the stream.
#include <cstdint>
#include <mutex>
#include <string>

#include <cpprest/astreambuf.h>

namespace KySdk {

class ReplyBodyBuffer final : public concurrency::streams::details::streambuf_state_manager<uint8_t> {
public:
    explicit ReplyBodyBuffer(uint64_t limit);

    uint64_t Limit() const { return limit_; }

    // From now on the bytes are counted but not kept; those kept so far are dropped.
    void Discard();
    // Refuses every later byte (the reply announced a body larger than the limit).
    void Refuse();
    // Whether a write was refused because the body passed the limit.
    bool PassedLimit() const;
    // The kept bytes, handed over (the buffer keeps none afterwards).
    std::string TakeText();

    bool can_seek() const override { return false; }
    bool has_size() const override { return false; }
    size_t buffer_size(std::ios_base::openmode) const override { return 0; }
    void set_buffer_size(size_t, std::ios_base::openmode) override {}
    size_t in_avail() const override { return 0; }
    pos_type getpos(std::ios_base::openmode) const override { return static_cast<pos_type>(traits::eof()); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return static_cast<pos_type>(traits::eof()); }
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
        return static_cast<pos_type>(traits::eof());
    }
    bool acquire(uint8_t*& ptr, size_t& count) override;
    void release(uint8_t*, size_t) override {}

protected:
    pplx::task<int_type> _putc(uint8_t byte) override;
    pplx::task<size_t> _putn(const uint8_t* bytes, size_t count) override;
    uint8_t* _alloc(size_t) override { return nullptr; }  // writers fall back to _putn
    void _commit(size_t) override {}
    pplx::task<int_type> _bumpc() override { return pplx::task_from_result<int_type>(traits::eof()); }
    int_type _sbumpc() override { return traits::eof(); }
    pplx::task<int_type> _getc() override { return pplx::task_from_result<int_type>(traits::eof()); }
    int_type _sgetc() override { return traits::eof(); }
    pplx::task<int_type> _nextc() override { return pplx::task_from_result<int_type>(traits::eof()); }
    pplx::task<int_type> _ungetc() override { return pplx::task_from_result<int_type>(traits::eof()); }
    pplx::task<size_t> _getn(uint8_t*, size_t) override { return pplx::task_from_result<size_t>(0); }
    size_t _scopy(uint8_t*, size_t) override { return 0; }
    pplx::task<bool> _sync() override { return pplx::task_from_result(true); }

private:
    // Takes the bytes; false when they would pass the limit or the buffer refuses.
    bool Take(const uint8_t* bytes, size_t count);

    const uint64_t limit_;
    mutable std::mutex mutex_;
    uint64_t received_ = 0;  // kept or dropped
    bool keep_ = true;
    bool refused_ = false;
    bool passedLimit_ = false;
    std::string text_;
};

}  // namespace KySdk
