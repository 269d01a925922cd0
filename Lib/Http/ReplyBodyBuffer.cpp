/*
 * Receives a reply body through _putc and _putn, which both pass their bytes to Take. Take decides
 * under the mutex whether to keep, drop or refuse them, and a refusal travels back as a failed
 * task instead of a thrown exception.
 */
#include "Http/ReplyBodyBuffer.h"

#include <stdexcept>

namespace KySdk {

namespace {

// What a refused write hands to the HTTP library, which ends the exchange with it.
std::runtime_error Refusal() { return std::runtime_error("the reply body passed the size limit"); }

}  // namespace

ReplyBodyBuffer::ReplyBodyBuffer(uint64_t limit)
    : streambuf_state_manager<uint8_t>(std::ios_base::out), limit_(limit) {}

void ReplyBodyBuffer::Discard() {
    std::lock_guard<std::mutex> guard(mutex_);
    keep_ = false;
    std::string().swap(text_);
}

// Leaves passedLimit_ alone, so PassedLimit stays false when only the announced size was too
// large.
void ReplyBodyBuffer::Refuse() {
    std::lock_guard<std::mutex> guard(mutex_);
    refused_ = true;
    std::string().swap(text_);
}

bool ReplyBodyBuffer::PassedLimit() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return passedLimit_;
}

std::string ReplyBodyBuffer::TakeText() {
    std::lock_guard<std::mutex> guard(mutex_);
    std::string text;
    text.swap(text_);
    return text;
}

bool ReplyBodyBuffer::acquire(uint8_t*& ptr, size_t& count) {
    ptr = nullptr;
    count = 0;
    return false;
}

bool ReplyBodyBuffer::Take(const uint8_t* bytes, size_t count) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (refused_) return false;
    // received_ never exceeds limit_, so the subtraction cannot wrap, while adding count first
    // could. With a limit of 10 and 8 received, 2 more bytes fit but 3 are refused as a whole.
    if (count > limit_ - received_) {
        passedLimit_ = true;
        refused_ = true;
        // Swapping with a temporary releases the memory, which clear() need not do.
        std::string().swap(text_);
        return false;
    }
    received_ += count;
    if (keep_) text_.append(reinterpret_cast<const char*>(bytes), count);
    return true;
}

pplx::task<ReplyBodyBuffer::int_type> ReplyBodyBuffer::_putc(uint8_t byte) {
    if (!Take(&byte, 1)) return pplx::task_from_exception<int_type>(Refusal());
    return pplx::task_from_result<int_type>(byte);
}

pplx::task<size_t> ReplyBodyBuffer::_putn(const uint8_t* bytes, size_t count) {
    if (!Take(bytes, count)) return pplx::task_from_exception<size_t>(Refusal());
    return pplx::task_from_result(count);
}

}  // namespace KySdk
