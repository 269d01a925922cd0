/*
 * Accepts TCP connections and carries each one through stages that share one ServerState. Listener
 * gives every accepted socket a strand of its own and a Detector, which looks at the first bytes
 * and moves the socket on to an HttpSession over TLS or plain TCP. HttpSession reads a request,
 * logs it, asks the router for a Reply and sends it, with its delay or fault, before it reads the
 * next; an accepted upgrade moves the stream on to a WebSocketSession. Each stage is kept alive by
 * the shared pointers in its pending handlers, and the registry lets a stopping server close the
 * stages still alive.
 */
#include "ServerCore.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

namespace Fake {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using HttpRequestMessage = http::request<http::string_body>;

namespace {

constexpr uint64_t kBodyLimit = 64 * 1024 * 1024;  // drawings upload images

// Gives an object a shared pointer to its own concrete type, which handlers capture so that the
// object outlives the operation. The object must already be owned by a shared_ptr, so this cannot
// be used in a constructor.
template <class T>
std::shared_ptr<T> SelfOf(T* object) {
    return std::static_pointer_cast<T>(object->shared_from_this());
}

// Errors are ignored because the peer may be gone or the socket closed already, which makes
// repeated calls harmless. Operations pending on the socket then complete with an error, and that
// is how the stages come to an end.
void CloseSocket(tcp::socket& socket) {
    beast::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

Request RecordOf(const HttpRequestMessage& message, size_t connectionId, bool tls) {
    Request request;
    request.connectionId = connectionId;
    request.tls = tls;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    SplitTarget(request.target, request.path, request.query);
    // Fields are kept in the order received, and a repeated header gives one entry for each
    // occurrence.
    for (const auto& field : message)
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    request.body = message.body();
    return request;
}

// The status line and the headers of a reply as raw bytes; `framing` names how the
// body is delimited ("Content-Length: 12" or "Transfer-Encoding: chunked").
std::string HeadText(const Reply& reply, const std::string& framing) {
    std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                       std::string(http::obsolete_reason(static_cast<http::status>(reply.status))) + "\r\n";
    for (const auto& header : reply.headers) text += header.first + ": " + header.second + "\r\n";
    return text + framing + "\r\n\r\n";
}

std::string LengthFraming(uint64_t length) { return "Content-Length: " + std::to_string(length); }

// The raw bytes of a reply cut off in the middle: full headers announcing the whole
// body, then only its first half.
std::string TruncatedReply(const Reply& reply) {
    // A body of 10 bytes is announced as 10 and cut after 5. An empty body could not be cut, so 64
    // filler bytes stand in for it, of which 32 are sent.
    std::string body = reply.body.empty() ? std::string(64, 'x') : reply.body;
    return HeadText(reply, LengthFraming(body.size())) + body.substr(0, body.size() / 2);
}

// The bytes from `offset` on of a streamed body: StreamedBodyStart, then "x" up to the
// end, where a body of known length closes its text and its object ("}).
std::string StreamedBodyBlock(uint64_t offset, size_t size, std::optional<uint64_t> length) {
    static const std::string start = StreamedBodyStart;
    std::string block(size, 'x');
    // A block may begin or end inside the start text, so the part that overlaps is copied byte by
    // byte, shifted by offset.
    for (uint64_t at = offset; at < offset + size && at < start.size(); ++at) block[at - offset] = start[at];
    // The closing pair is left out when the length has no room for it after the start text. With a
    // length of 100 the quote is byte 98 and the brace byte 99; each is tested against this
    // block's range separately, because a block boundary can fall between them.
    if (length && *length >= start.size() + 2) {
        for (uint64_t at = *length - 2; at < *length; ++at)
            if (at >= offset && at < offset + size) block[at - offset] = at + 2 == *length ? '"' : '}';
    }
    return block;
}

// A registered connection stage; unregisters itself when it ends.
class Stage : public Connection {
protected:
    explicit Stage(std::shared_ptr<ServerState> state) : state_(std::move(state)) {}
    ~Stage() override {
        if (token_) state_->connections.Remove(token_);
    }
    // Registers; false when the server is already stopping (then the caller closes).
    bool Register() {
        // Registering comes before reading the flag, while Stop sets the flag before it aborts the
        // registered connections. Whichever side comes first, a new stage is either aborted or
        // sees the flag here. This is not done in the constructor because shared_from_this does
        // not work there yet.
        token_ = state_->connections.Add(shared_from_this());
        return !state_->stopping;
    }
    std::shared_ptr<ServerState> state_;

private:
    // Zero means not registered, so the registry must not hand out 0 as a token.
    size_t token_ = 0;
};

// ---------------------------------------------------------------- WebSocket

template <class Stream>
class WebSocketSession : public Stage, public WebSocketPeer {
public:
    // Takes over a stream whose upgrade request HttpSession has already read. ws_ must stay
    // declared before executor_, which is initialised from it.
    WebSocketSession(std::shared_ptr<ServerState> state, Stream&& stream, Request upgrade)
        : Stage(std::move(state)), ws_(std::move(stream)), executor_(ws_.get_executor()),
          upgrade_(std::move(upgrade)) {}

    void Start(HttpRequestMessage message) {
        if (!Register()) return Close();
        // The TCP stream's own timeout is switched off because the WebSocket stream keeps its
        // timeouts itself, set next.
        beast::get_lowest_layer(ws_).expires_never();
        // Thirty seconds for the opening and closing handshakes, no idle limit and no keep-alive
        // pings, so a silent client stays connected.
        ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(30),
                                                       websocket::stream_base::none(), false});
        ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
            response.set(http::field::server, "FakeLumenhaven");
        }));
        // Read once per session: a later change of the setting affects new connections, not this
        // one.
        ignoreCloseFrames_ = state_->webSockets.IgnoreCloseFrames();
        ws_.async_accept(message, [self = SelfOf(this)](beast::error_code ec) { self->OnAccept(ec); });
    }

    void SendText(std::string text) override {
        // May be called from any thread: the queue is touched only on the connection's strand. A
        // WebSocket stream allows one write at a time, so a write starts here only when the queue
        // was empty; otherwise the handler in WriteNext goes on to the new text.
        net::post(executor_, [self = SelfOf(this), text = std::move(text)]() mutable {
            self->queue_.push_back(std::move(text));
            if (self->queue_.size() == 1) self->WriteNext();
        });
    }

    void Drop() override { Abort(); }

    void Abort() override {
        net::post(executor_, [self = SelfOf(this)] { self->Close(); });
    }

private:
    void OnAccept(beast::error_code ec) {
        if (ec) return;
        // The id is taken before anything else happens, so that the drop below can be reported for
        // it. After a failed handshake it stays 0 and no close is reported.
        id_ = state_->webSockets.Opened(SelfOf(this), upgrade_);
        if (state_->webSockets.DropOnOpen()) return Close();
        if (auto text = state_->webSockets.OpeningText()) SendText(std::move(*text));
        if (ignoreCloseFrames_)
            ReadRaw();
        else
            Read();
    }

    // Normal reading: beast answers a close frame and then reports `closed`.
    void Read() {
        ws_.async_read(buffer_, [self = SelfOf(this)](beast::error_code ec, size_t) {
            // Only an end by close frame counts as closed; a lost or aborted connection is
            // reported with false.
            if (ec) return self->Ended(ec == websocket::error::closed);
            self->state_->webSockets.MessageReceived(beast::buffers_to_string(self->buffer_.data()));
            // async_read appends to the buffer, so without this the next message would arrive
            // behind the old one.
            self->buffer_.consume(self->buffer_.size());
            self->Read();
        });
    }

    // Reading beneath the WebSocket and TLS layers: frames (a close frame too) and the
    // TLS close alert are swallowed unanswered, and the TCP connection stays open until
    // the client closes it or the server stops.
    void ReadRaw() {
        // Going to the socket directly keeps beast from seeing the close frame, which it would
        // otherwise answer. The bytes land in raw_ and are overwritten by the next read.
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.async_read_some(net::buffer(raw_), [self = SelfOf(this)](beast::error_code ec, size_t) {
            if (ec) return self->Ended(false);
            self->ReadRaw();
        });
    }

    void WriteNext() {
        ws_.text(true);
        // The text stays at the front of the queue until the write is done, because the buffer
        // points into it. Adding to the back of a deque leaves that element in place.
        ws_.async_write(net::buffer(queue_.front()), [self = SelfOf(this)](beast::error_code ec, size_t) {
            if (ec) return self->queue_.clear();
            self->queue_.pop_front();
            if (!self->queue_.empty()) self->WriteNext();
        });
    }

    void Ended(bool byCloseFrame) {
        if (id_) state_->webSockets.Closed(id_, byCloseFrame);
    }

    void Close() {
        CloseSocket(beast::get_lowest_layer(ws_).socket());
        if (id_) state_->webSockets.Closed(id_, false);
    }

    websocket::stream<Stream> ws_;
    net::any_io_executor executor_;
    Request upgrade_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    char raw_[512];
    bool ignoreCloseFrames_ = false;
    size_t id_ = 0;
};

// ---------------------------------------------------------------- HTTP

template <class Stream>
class HttpSession : public Stage {
public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

    // The trailing arguments build the stream: a TLS stream needs the TCP stream and the ssl
    // context, a plain one just the TCP stream. executor_ and timer_ follow in declaration order,
    // each needing the one before it.
    template <class... StreamArgs>
    HttpSession(std::shared_ptr<ServerState> state, beast::flat_buffer&& buffer, size_t connectionId,
                StreamArgs&&... streamArgs)
        : Stage(std::move(state)), stream_(std::forward<StreamArgs>(streamArgs)...),
          executor_(stream_.get_executor()), buffer_(std::move(buffer)), timer_(executor_),
          connectionId_(connectionId) {}

    ~HttpSession() override {
        // Runs when the last handler lets go of the session, so a connection counts as ended only
        // after its pending work is over. After a hand-off the connection lives on in the
        // WebSocketSession, and nothing is recorded here.
        if (!handedOff_) state_->log.ConnectionEnded(connectionId_);
    }

    void Start() {
        if (!Register()) return Close();
        beast::get_lowest_layer(stream_).expires_never();
        if constexpr (kTls) {
            // The Detector has already read the start of the client's handshake into buffer_, so
            // it is passed in here. The bytes the handshake used are then removed, or they would
            // be parsed as HTTP.
            stream_.async_handshake(net::ssl::stream_base::server, buffer_.data(),
                                    [self = SelfOf(this)](beast::error_code ec, size_t used) {
                                        if (ec) return self->Close();
                                        self->buffer_.consume(used);
                                        self->ReadRequest();
                                    });
        } else {
            // In the plain case buffer_ already holds the start of the request, and the HTTP read
            // continues from there.
            ReadRequest();
        }
    }

    void Abort() override {
        net::post(executor_, [self = SelfOf(this)] {
            // Cancelling the timer makes a delayed reply or trickle pause end with an error, which
            // releases the session early. After a hand-off stream_ has been moved from and must
            // not be touched; the WebSocketSession is registered on its own.
            self->timer_.cancel();
            if (!self->handedOff_) self->Close();
        });
    }

private:
    void ReadRequest() {
        // A parser serves a single message, so each request on a kept-alive connection gets a new
        // one. buffer_ stays, as it may already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(kBodyLimit);
        http::async_read(stream_, buffer_, *parser_, [self = SelfOf(this)](beast::error_code ec, size_t) {
            if (ec) return self->Close();
            self->OnRequest();
        });
    }

    void OnRequest() {
        Request request = RecordOf(parser_->get(), connectionId_, kTls);
        keepAlive_ = parser_->get().keep_alive();
        if (websocket::is_upgrade(parser_->get())) return Upgrade(std::move(request));
        // Logged before it is dispatched, so a request is on record even when its reply is delayed
        // or never sent.
        state_->log.Add(request);
        Reply reply = state_->router.Dispatch(request);
        AnswerAfterDelay(std::move(reply));
    }

    void Upgrade(Request request) {
        request.webSocketUpgrade = true;
        state_->log.Add(request);
        // A refusal is an ordinary HTTP reply, with its own delay or fault, after which the
        // connection closes. Upgrades do not pass through the router.
        if (auto refusal = state_->webSockets.Refusal()) {
            keepAlive_ = false;
            return AnswerAfterDelay(std::move(*refusal));
        }
        // Set before the stream is moved, so that Abort and the destructor treat this session as
        // finished. The message itself can be released below because RecordOf has copied what the
        // log and the new session need.
        handedOff_ = true;
        auto session = std::make_shared<WebSocketSession<Stream>>(state_, std::move(stream_), std::move(request));
        session->Start(parser_->release());
    }

    void AnswerAfterDelay(Reply reply) {
        if (reply.delay.count() <= 0) return Answer(std::move(reply));
        timer_.expires_after(reply.delay);
        // The handler carries the reply through the wait. An error here means that Abort cancelled
        // the timer, so the connection is closed instead of answered.
        timer_.async_wait([self = SelfOf(this), reply = std::move(reply)](beast::error_code ec) mutable {
            if (ec) return self->Close();
            self->Answer(std::move(reply));
        });
    }

    void Answer(Reply reply) {
        // The faulty replies write raw bytes themselves, because a regular HTTP message would
        // always be framed correctly and sent whole.
        switch (reply.fault) {
            case Fault::NeverAnswer: return Park();
            case Fault::CloseMidReply: return SendTruncated(reply);
            case Fault::EndlessBody: return StartStream(reply, std::nullopt);
            case Fault::LargeBody: return StartStream(reply, reply.largeBodyLength);
            case Fault::TrickleBody:
            case Fault::TrickleReply: return StartTrickle(reply);
            case Fault::None: break;
        }
        // Held by a shared pointer that the write handler captures, because the message must stay
        // alive until the write has finished.
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.status), 11);
        // insert keeps repeated headers, such as two Set-Cookie lines, while set below replaces a
        // Server header that the reply may carry.
        for (const auto& header : reply.headers) response->insert(header.first, header.second);
        response->set(http::field::server, "FakeLumenhaven");
        response->body() = std::move(reply.body);
        response->keep_alive(keepAlive_);
        // Computes Content-Length from the body, so it has to come after the body is in place.
        response->prepare_payload();
        http::async_write(stream_, *response, [self = SelfOf(this), response](beast::error_code ec, size_t) {
            if (ec || !self->keepAlive_) return self->Close();
            self->ReadRequest();
        });
    }

    void SendTruncated(const Reply& reply) {
        // Kept in a member, because the write uses these bytes after this method has returned.
        raw_ = TruncatedReply(reply);
        net::async_write(stream_, net::buffer(raw_), [self = SelfOf(this)](beast::error_code, size_t) {
            self->Close();
        });
    }

    // A body made while it is sent, as fast as the client reads it: of `length` bytes
    // (Content-Length), or without end (chunked).
    void StartStream(const Reply& reply, std::optional<uint64_t> length) {
        streamLength_ = length;
        streamed_ = 0;
        // The headers wait in raw_ and go out together with the first block.
        raw_ = HeadText(reply, length ? LengthFraming(*length) : std::string("Transfer-Encoding: chunked"));
        WriteStreamBlock();
    }

    void WriteStreamBlock() {
        constexpr size_t kBlock = 64 * 1024;
        // Holds only for a known length; without one the stream goes on until a write fails,
        // because the client left or the server stopped.
        if (streamLength_ && streamed_ == *streamLength_) return FinishReply();
        // With a length of 100,000 the blocks are 65,536 and 34,464 bytes long.
        const size_t size =
            streamLength_ ? static_cast<size_t>(std::min<uint64_t>(kBlock, *streamLength_ - streamed_)) : kBlock;
        std::string block = StreamedBodyBlock(streamed_, size, streamLength_);
        streamed_ += size;
        if (streamLength_) {
            raw_ += block;
        } else {
            char size16[32];
            // A chunk starts with its size in hexadecimal: a full block of 65,536 bytes is
            // announced as 10000.
            std::snprintf(size16, sizeof(size16), "%zx\r\n", size);
            raw_ += size16 + block + "\r\n";
        }
        // The next block is made only after this one is written, so memory holds one block at a
        // time and the client's reading sets the pace.
        net::async_write(stream_, net::buffer(raw_), [self = SelfOf(this)](beast::error_code ec, size_t) {
            self->raw_.clear();
            if (ec) return self->Close();
            self->WriteStreamBlock();
        });
    }

    // The reply in small writes with `trickleInterval` between them: the status line and
    // the headers at once, then one chunk of `trickleBytes` body bytes per write
    // (TrickleBody); or the raw bytes of the whole reply, `trickleBytes` per write
    // (TrickleReply).
    void StartTrickle(const Reply& reply) {
        // Must be above 0, since both loops below advance by it.
        const size_t bytes = reply.trickleBytes;
        trickleInterval_ = reply.trickleInterval;
        trickleCuts_.clear();
        if (reply.fault == Fault::TrickleReply) {
            raw_ = HeadText(reply, LengthFraming(reply.body.size())) + reply.body;
            // The cuts ignore the structure of the reply, so a write may end inside a header. With
            // 10 raw bytes and 4 per write they are 4, 8 and 10, the last added after the loop.
            for (size_t cut = bytes; cut < raw_.size(); cut += bytes) trickleCuts_.push_back(cut);
        } else {
            raw_ = HeadText(reply, "Transfer-Encoding: chunked");
            for (size_t at = 0; at < reply.body.size(); at += bytes) {
                // Each cut lies before a chunk. A body of 5 bytes at 2 per chunk gives four
                // writes: the headers, two chunks of 2 bytes, and the chunk of 1 byte together
                // with the end marker.
                trickleCuts_.push_back(raw_.size());
                const std::string piece = reply.body.substr(at, bytes);
                char size16[32];
                std::snprintf(size16, sizeof(size16), "%zx\r\n", piece.size());
                raw_ += size16 + piece + "\r\n";
            }
            raw_ += "0\r\n\r\n";
        }
        // Ensures at least one cut, which WriteTrickle relies on when it takes the front. An empty
        // body therefore goes out in a single write.
        trickleCuts_.push_back(raw_.size());
        trickled_ = 0;
        WriteTrickle();
    }

    void WriteTrickle() {
        const size_t end = trickleCuts_.front();
        trickleCuts_.erase(trickleCuts_.begin());
        // raw_ holds the complete reply and must not change until the last cut is written, since
        // each write points into it.
        net::async_write(stream_, net::buffer(raw_.data() + trickled_, end - trickled_),
                         [self = SelfOf(this), end](beast::error_code ec, size_t) {
                             if (ec) return self->Close();
                             self->trickled_ = end;
                             if (self->trickleCuts_.empty()) return self->FinishReply();
                             self->timer_.expires_after(self->trickleInterval_);
                             self->timer_.async_wait([self](beast::error_code waitError) {
                                 if (waitError) return self->Close();
                                 self->WriteTrickle();
                             });
                         });
    }

    // After a raw reply that ended properly: the next request, or the end.
    void FinishReply() {
        raw_.clear();
        // Raw replies do not carry the keep-alive decision in their headers, so it is applied
        // here, as Answer does after a regular reply.
        if (!keepAlive_) return Close();
        ReadRequest();
    }

    // Holds the connection without answering; ends when the client goes away.
    void Park() {
        // Reading is what reveals that the client has gone; whatever it sends meanwhile is thrown
        // away. Abort ends the wait too, by closing the socket under the read.
        stream_.async_read_some(net::buffer(scratch_), [self = SelfOf(this)](beast::error_code ec, size_t) {
            if (ec) return self->Close();
            self->Park();
        });
    }

    void Close() { CloseSocket(beast::get_lowest_layer(stream_).socket()); }

    Stream stream_;
    // A copy of its own, because Abort may still post here after stream_ has been moved into a
    // WebSocketSession.
    net::any_io_executor executor_;
    beast::flat_buffer buffer_;
    net::steady_timer timer_;
    size_t connectionId_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string raw_;
    std::optional<uint64_t> streamLength_;  // EndlessBody, LargeBody
    uint64_t streamed_ = 0;
    size_t trickled_ = 0;  // TrickleBody, TrickleReply: written so far
    std::vector<size_t> trickleCuts_;  // where the next writes end
    std::chrono::milliseconds trickleInterval_{0};
    char scratch_[512];
    bool keepAlive_ = true;
    bool handedOff_ = false;
};

// ---------------------------------------------------------------- first bytes

// Reads the first bytes of a connection and hands it to a TLS or a plain session.
class Detector : public Stage {
public:
    // executor_ is copied from the stream at once, since the stream is moved away at hand-off
    // while Abort can still be called.
    Detector(std::shared_ptr<ServerState> state, tcp::socket&& socket)
        : Stage(std::move(state)), stream_(std::move(socket)), executor_(stream_.get_executor()) {}

    void Start() {
        if (!Register()) return Close();
        // Detection reads into buffer_ without consuming anything, so the buffer must travel with
        // the socket or the session would miss its first bytes.
        beast::async_detect_ssl(stream_, buffer_, [self = SelfOf(this)](beast::error_code ec, bool tls) {
            if (ec) return self->Close();
            self->HandOff(tls);
        });
    }

    void Abort() override {
        net::post(executor_, [self = SelfOf(this)] {
            // After the hand-off the socket belongs to the new session. If that one registers too
            // late for the same AbortAll, it finds the stopping flag set and closes itself.
            if (!self->handedOff_) self->Close();
        });
    }

private:
    void HandOff(bool tls) {
        handedOff_ = true;
        // Ids are given out after detection, so a connection that ends before its kind is known
        // uses none and leaves no end in the log.
        const size_t id = state_->nextConnectionId++;
        if (tls)
            std::make_shared<HttpSession<TlsStream>>(state_, std::move(buffer_), id, std::move(stream_), state_->ssl)
                ->Start();
        else
            std::make_shared<HttpSession<PlainStream>>(state_, std::move(buffer_), id, std::move(stream_))->Start();
    }

    void Close() { CloseSocket(stream_.socket()); }

    beast::tcp_stream stream_;
    net::any_io_executor executor_;
    beast::flat_buffer buffer_;
    bool handedOff_ = false;
};

}  // namespace

// ---------------------------------------------------------------- shared parts

size_t ConnectionRegistry::Add(const std::shared_ptr<Connection>& connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The entry does not keep the connection alive; it is locked in AbortAll, and ~Stage removes
    // it.
    live_[next_] = connection;
    return next_++;
}

void ConnectionRegistry::Remove(size_t token) {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.erase(token);
}

void ConnectionRegistry::AbortAll() {
    // Strong pointers are collected under the lock and used after it is released. Dropping the
    // last reference to a stage runs its destructor, which calls Remove and takes the same mutex,
    // so that must not happen while the lock is held.
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& entry : live_)
            if (auto connection = entry.second.lock()) connections.push_back(std::move(connection));
    }
    for (auto& connection : connections) connection->Abort();
}

ServerState::ServerState(CertificateKind kind) : ssl(net::ssl::context::tls_server) {
    const ServerCertificate& certificate = ServerCertificateFor(kind);
    ssl.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                    net::ssl::context::no_sslv3);
    // Expects the server's own certificate first and its issuer after it, as
    // IssueServerCertificate joins them. The key must be the one belonging to the first
    // certificate.
    ssl.use_certificate_chain(net::buffer(certificate.certificatePem));
    ssl.use_private_key(net::buffer(certificate.privateKeyPem), net::ssl::context::pem);
}

// Binds and listens at once and throws if either fails. Clients can connect from here on and wait
// in the system's queue until Start begins accepting.
Listener::Listener(net::io_context& context, std::shared_ptr<ServerState> state, const std::string& address,
                   uint16_t port)
    : context_(context), state_(std::move(state)), acceptor_(net::make_strand(context)) {
    // Takes a numeric address; make_address throws for a name such as "localhost".
    const tcp::endpoint endpoint(net::ip::make_address(address), port);
    acceptor_.open(endpoint.protocol());
    // Lets a new server bind a fixed port while old connections on it are still in their closing
    // wait.
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(net::socket_base::max_listen_connections);
    // Asked of the socket rather than copied from the argument, because port 0 lets the system
    // choose a free one.
    port_ = acceptor_.local_endpoint().port();
}

void Listener::Start() {
    net::post(acceptor_.get_executor(), [self = shared_from_this()] { self->Accept(); });
}

void Listener::Stop() {
    // Posted to the acceptor's strand, so that closing cannot overlap with an accept that is being
    // started on another thread. The pending accept then ends with operation_aborted.
    net::post(acceptor_.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->acceptor_.close(ignored);
    });
}

void Listener::Accept() {
    // The new strand belongs to the accepted socket and all stages it passes through, so handlers
    // of one connection do not run at the same time although several threads run the context.
    acceptor_.async_accept(net::make_strand(context_), [self = shared_from_this()](beast::error_code ec,
                                                                                  tcp::socket socket) {
        if (!ec) std::make_shared<Detector>(self->state_, std::move(socket))->Start();
        // A failed accept, for example of a client that left at once, must not end the loop; a
        // closed acceptor must.
        if (ec != net::error::operation_aborted && self->acceptor_.is_open()) self->Accept();
    });
}

}  // namespace Fake
