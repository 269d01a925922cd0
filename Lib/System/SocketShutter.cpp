#include "System/SocketShutter.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

namespace KySdk {

namespace {

// How often Shut looks for the network thread in its reactor, a millisecond apart.
constexpr int ReactorLooks = 20;

// A descriptor of our own, closed when it goes.
class OwnDescriptor {
public:
    explicit OwnDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~OwnDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OwnDescriptor(OwnDescriptor&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    OwnDescriptor(const OwnDescriptor&) = delete;
    OwnDescriptor& operator=(const OwnDescriptor&) = delete;
    OwnDescriptor& operator=(OwnDescriptor&&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

// The whole of a small file of /proc; empty when it cannot be read.
std::string ReadProcFile(const std::string& path) {
    std::string text;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof(buffer));
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(descriptor);
    return text;
}

// The start time of a thread (field 22 of its stat file), -1 when it has ended. The
// fields are counted after the command name, which may itself hold blanks.
long long StartTimeOf(const std::string& taskFolder) {
    const std::string stat = ReadProcFile(taskFolder + "/stat");
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        if (!(fields >> field)) return -1;
    return std::atoll(field.c_str());
}

bool IsReactorWait(long call) {
#ifdef SYS_epoll_wait
    if (call == SYS_epoll_wait) return true;
#endif
#ifdef SYS_epoll_pwait2
    if (call == SYS_epoll_pwait2) return true;
#endif
    return call == SYS_epoll_pwait;
}

// The epoll descriptor that the thread waits on, -1 when it is not waiting in epoll now.
int ReactorDescriptorOf(const std::string& taskFolder) {
    std::istringstream call(ReadProcFile(taskFolder + "/syscall"));
    long number = -1;
    std::string firstArgument;
    if (!(call >> number >> firstArgument) || !IsReactorWait(number)) return -1;
    return static_cast<int>(std::strtol(firstArgument.c_str(), nullptr, 16));
}

// Copies of the socket descriptors registered with an epoll descriptor, each checked
// against the inode that the epoll instance lists for it.
std::vector<OwnDescriptor> RegisteredSockets(int epoll) {
    std::vector<OwnDescriptor> sockets;
    std::istringstream lines(ReadProcFile("/proc/self/fdinfo/" + std::to_string(epoll)));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("tfd:", 0) != 0) continue;
        const auto inodeAt = line.find("ino:");
        if (inodeAt == std::string::npos) continue;
        const int registered = std::atoi(line.c_str() + 4);
        const unsigned long long inode = std::strtoull(line.c_str() + inodeAt + 4, nullptr, 16);
        OwnDescriptor copy(::fcntl(registered, F_DUPFD_CLOEXEC, 0));
        struct stat status {};
        if (copy.Get() < 0 || ::fstat(copy.Get(), &status) != 0) continue;
        if (S_ISSOCK(status.st_mode) && static_cast<unsigned long long>(status.st_ino) == inode)
            sockets.push_back(std::move(copy));
    }
    return sockets;
}

// The slot of a TLS context that holds its shutter; freed with the context.
void FreeShutterSlot(void*, void* slot, CRYPTO_EX_DATA*, int, long, void*) {
    delete static_cast<std::weak_ptr<SocketShutter>*>(slot);
}

int ShutterSlot() {
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &FreeShutterSlot);
    return slot;
}

}  // namespace

void SocketShutter::Watch(boost::asio::ssl::context& context, const std::shared_ptr<SocketShutter>& shutter) {
    SSL_CTX* native = context.native_handle();
    const int slot = ShutterSlot();
    if (slot < 0) return;
    delete static_cast<std::weak_ptr<SocketShutter>*>(SSL_CTX_get_ex_data(native, slot));
    SSL_CTX_set_ex_data(native, slot, new std::weak_ptr<SocketShutter>(shutter));
    SSL_CTX_set_info_callback(native, [](const SSL* ssl, int where, int) {
        if ((where & SSL_CB_HANDSHAKE_START) == 0) return;
        auto* slotValue = static_cast<std::weak_ptr<SocketShutter>*>(
            SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ShutterSlot()));
        if (slotValue == nullptr) return;
        if (auto watched = slotValue->lock()) watched->NameThread();
    });
}

// On the network thread, at the start of its handshake.
void SocketShutter::NameThread() {
    if (thread_.load() != 0) return;
    const int self = static_cast<int>(::syscall(SYS_gettid));
    const long long startTime = StartTimeOf("/proc/self/task/" + std::to_string(self));
    if (startTime < 0) return;  // no /proc: the socket cannot be found later either
    startTime_ = startTime;
    thread_ = self;
}

bool SocketShutter::Shut() const {
    const int thread = thread_.load();
    if (thread == 0) return false;
    const long long startTime = startTime_.load();
    const std::string taskFolder = "/proc/self/task/" + std::to_string(thread);
    for (int look = 0; look < ReactorLooks; ++look) {
        if (StartTimeOf(taskFolder) != startTime) return false;  // the thread has ended
        const int epoll = ReactorDescriptorOf(taskFolder);
        if (epoll >= 0) {
            const std::vector<OwnDescriptor> sockets = RegisteredSockets(epoll);
            // Still the same thread: the descriptor read was its reactor's.
            if (StartTimeOf(taskFolder) != startTime) return false;
            for (const OwnDescriptor& socket : sockets) ::shutdown(socket.Get(), SHUT_RDWR);
            return !sockets.empty();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace KySdk
