// The library against hostile or broken servers, one table: for each fault, the
// operation ends with an error result within the row's bound, nothing crashes, and the
// same operation succeeds once the server is sound again. Faults of the reply size,
// slow replies, the overall deadline, the monitor and the event channel have suites of
// their own (HttpClientTest, MonitorThreadTest, EventChannelThreadTest).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/RecordingDocuments.h"
#include "Http/HttpClient.h"
#include "Support/FakeConnection.h"
#include "Support/FakeSystemTest.h"

namespace KySdk {
namespace Testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The request timeout of the suite: short, so that a silent server costs little.
constexpr milliseconds kRequestTimeout{800};

// A TCP listener that never accepts: the kernel completes the TCP handshake, and then
// nothing ever answers (no TLS handshake, no HTTP reply).
class SilentListener {
public:
    SilentListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(socket_, 16) != 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() {
        if (socket_ >= 0) ::close(socket_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    uint16_t Port() const { return port_; }

private:
    int socket_ = -1;
    uint16_t port_ = 0;
};

enum class Operation {
    Login,           // KySystemLogin with the suite's credentials
    ListDataSources  // GetDataSources of a system logged in before the fault
};

class FaultSuiteTest;

struct FaultCase {
    const char* name;
    Operation operation;
    milliseconds bound;  // the operation's result arrives within this time
    KyResult result;     // what the operation answers under the fault
    // Puts the fault in place; returns the login record the operation uses (Login rows).
    std::function<KyLoginInfo(FaultSuiteTest&)> arrange;
    // Makes the server sound again (nothing for faults of another endpoint).
    std::function<void(FaultSuiteTest&)> heal;
};

class FaultSuiteTest : public FakeSystemTest {
public:
    void SetUp() override {
        FakeSystemTest::SetUp();
        HttpClient::SetRequestTimeout(kRequestTimeout);
    }
    void TearDown() override {
        HttpClient::SetRequestTimeout(HttpClient::DefaultRequestTimeout);
        otherServer_.reset();
        silent_.reset();
        FakeSystemTest::TearDown();
    }

    KyLoginInfo Sound() const { return Credentials(); }
    Fake::FakeLumenhaven& Server() { return *server_; }

    KyLoginInfo OnOtherServer(Fake::CertificateKind certificate) {
        otherServer_ = std::make_unique<Fake::FakeLumenhaven>(certificate);
        otherServer_->InstallLoginFlow(TestFlow());
        return LoginRecordFor(*otherServer_, Access::Credentials(TestUser, TestPassword));
    }
    KyLoginInfo OnSilentListener() {
        silent_ = std::make_unique<SilentListener>();
        return LoginRecordFor(silent_->Port(), Access::Credentials(TestUser, TestPassword));
    }
    // The server goes away; it comes back at the same port with ComeBack.
    void GoAway() {
        port_ = server_->Port();
        server_.reset();
    }
    void ComeBack() {
        Fake::FakeLumenhaven::Options options;
        options.port = port_;
        server_ = std::make_unique<Fake::FakeLumenhaven>(options);
        server_->InstallLoginFlow(TestFlow());
        ServeDataSources();
    }
    void ServeDataSources() {
        server_->ServeCollection("/data_sources", "data_sources", {Fake::DataSourceDocument({"ds-1", "Lobby"})});
    }

    // Runs the operation; the result and how long it took.
    KyResult Run(Operation operation, const KyLoginInfo& record, IKySystem* system, milliseconds& took) {
        const auto start = Clock::now();
        KyResult result = Failure;
        if (operation == Operation::Login) {
            IKySystem* made = nullptr;
            result = KySystemLogin(&record, &made);
            if (made != nullptr) made->Delete();
        } else {
            std::vector<IKyDataSource*> slots(4, nullptr);
            KyCollection<IKyDataSource> collection;
            collection.collectionSize = static_cast<int32_t>(slots.size());
            collection.collection = slots.data();
            result = system->GetDataSources(collection);
            for (IKyDataSource* source : slots) {
                if (source != nullptr) source->Delete();
            }
        }
        took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        return result;
    }

    // Runs the rows of the table that do (or do not) wait for the HTTP client's fix.
    void RunRows();

private:
    std::unique_ptr<Fake::FakeLumenhaven> otherServer_;
    std::unique_ptr<SilentListener> silent_;
    uint16_t port_ = 0;
};

void Nothing(FaultSuiteTest&) {}

// A collection whose every page links a further one, each with an item.
Fake::Handler EndlessPages() {
    return [](const Fake::Request& request) {
        const std::string start = request.Query("start");
        const int index = start.empty() ? 0 : std::stoi(start);
        Fake::CollectionPage page{"data_sources", {Fake::DataSourceDocument({"ds-" + std::to_string(index), "Lobby"})}};
        page.startIndex = index;
        page.totalItems = 1000000;
        page.next = "/data_sources?start=" + std::to_string(index + 1);
        return Fake::Reply::Document(Fake::CollectionDocument(page));
    };
}

// A page whose "next" link names itself.
Fake::Reply SelfLinkedPage() {
    Fake::CollectionPage page{"data_sources", {Fake::DataSourceDocument({"ds-1", "Lobby"})}};
    page.totalItems = 2;
    page.next = "/data_sources";
    return Fake::Reply::Document(Fake::CollectionDocument(page));
}

std::function<KyLoginInfo(FaultSuiteTest&)> OnSystem(Fake::Reply reply) {
    return [reply](FaultSuiteTest& suite) {
        suite.Server().On("GET", Fake::kSystemPath, reply);
        return suite.Sound();
    };
}
std::function<KyLoginInfo(FaultSuiteTest&)> OnDataSources(std::function<void(Fake::FakeLumenhaven&)> fault) {
    return [fault](FaultSuiteTest& suite) {
        fault(suite.Server());
        return suite.Sound();
    };
}
void SoundSystem(FaultSuiteTest& suite) { suite.Server().InstallLoginFlow(TestFlow()); }
void SoundDataSources(FaultSuiteTest& suite) {
    suite.Server().ClearFault("GET", "/data_sources");
    suite.ServeDataSources();
}

const milliseconds kTimeoutBound = kRequestTimeout + milliseconds(1500);

std::vector<FaultCase> FaultCases() {
    using Fake::CertificateKind;
    using Fake::Fault;
    using Fake::Reply;
    return {
        {"RefusedConnection", Operation::Login, milliseconds(2000), UnableToConnect,
         [](FaultSuiteTest&) { return LoginRecordFor(ClosedPort(), Access::Credentials(TestUser, TestPassword)); },
         Nothing},
        {"TimeOut", Operation::Login, kTimeoutBound, UnableToConnect, OnSystem(Reply::Failing(Fault::NeverAnswer)),
         SoundSystem},
        {"TcpWithoutTlsHandshake", Operation::Login, kTimeoutBound, UnableToConnect,
         [](FaultSuiteTest& suite) { return suite.OnSilentListener(); }, Nothing},
        {"DroppedMidReply", Operation::Login, kTimeoutBound, UnableToConnect,
         OnSystem(Reply::Failing(Fault::CloseMidReply)), SoundSystem},
        {"NonJsonBody", Operation::Login, milliseconds(2000), UnableToConnect, OnSystem(Reply::MalformedJson()), SoundSystem},
        {"EmptyJsonBody", Operation::Login, milliseconds(2000), UnableToConnect, OnSystem(Reply::EmptyJson()), SoundSystem},
        {"UntrustedCa", Operation::Login, milliseconds(2000), UnableToConnect,
         [](FaultSuiteTest& suite) { return suite.OnOtherServer(CertificateKind::UntrustedCa); }, Nothing},
        {"CertificateForAnotherHost", Operation::Login, milliseconds(2000), UnableToConnect,
         [](FaultSuiteTest& suite) { return suite.OnOtherServer(CertificateKind::WrongHost); }, Nothing},
        {"ListTimeOut", Operation::ListDataSources, kTimeoutBound, Failure,
         OnDataSources([](Fake::FakeLumenhaven& s) { s.SetFault("GET", "/data_sources", Fault::NeverAnswer); }),
         SoundDataSources},
        {"ListDroppedMidReply", Operation::ListDataSources, kTimeoutBound, Failure,
         OnDataSources([](Fake::FakeLumenhaven& s) { s.SetFault("GET", "/data_sources", Fault::CloseMidReply); }),
         SoundDataSources},
        {"ListNonJsonBody", Operation::ListDataSources, milliseconds(2000), Failure,
         OnDataSources([](Fake::FakeLumenhaven& s) { s.On("GET", "/data_sources", Reply::MalformedJson()); }),
         SoundDataSources},
        {"ListEmptyJsonBody", Operation::ListDataSources, milliseconds(2000), Failure,
         OnDataSources([](Fake::FakeLumenhaven& s) { s.On("GET", "/data_sources", Reply::EmptyJson()); }),
         SoundDataSources},
        // The walk ends when the caller's slots are full.
        {"EndlessNextLinks", Operation::ListDataSources, milliseconds(3000), Ok,
         OnDataSources([](Fake::FakeLumenhaven& s) { s.On("GET", "/data_sources", EndlessPages()); }),
         SoundDataSources},
        // The walk stops at a link it followed before and keeps the items read.
        {"SelfReferencingNextLink", Operation::ListDataSources, milliseconds(2000), Ok,
         OnDataSources([](Fake::FakeLumenhaven& s) { s.On("GET", "/data_sources", SelfLinkedPage()); }),
         SoundDataSources},
        {"ServerGoneAway", Operation::ListDataSources, kTimeoutBound, Failure,
         [](FaultSuiteTest& suite) {
             suite.GoAway();
             return KyLoginInfo{};
         },
         [](FaultSuiteTest& suite) { suite.ComeBack(); }},
    };
}

void FaultSuiteTest::RunRows() {
    for (const FaultCase& row : FaultCases()) {
        SCOPED_TRACE(row.name);
        server_ = std::make_unique<Fake::FakeLumenhaven>();
        server_->InstallLoginFlow(TestFlow());
        ServeDataSources();
        IKySystem* system = row.operation == Operation::ListDataSources ? LogIn(Sound()) : nullptr;
        if (row.operation == Operation::ListDataSources) ASSERT_NE(system, nullptr);

        const KyLoginInfo record = row.arrange(*this);
        milliseconds took{0};
        EXPECT_EQ(Run(row.operation, record, system, took), row.result);
        EXPECT_LE(took.count(), row.bound.count());
        std::printf("[ fault    ] %-26s %5lld ms (bound %lld ms)\n", row.name, static_cast<long long>(took.count()),
                    static_cast<long long>(row.bound.count()));

        row.heal(*this);
        milliseconds again{0};
        EXPECT_EQ(Run(row.operation, Sound(), system, again), Ok) << "once the server is sound";
    }
}

TEST_F(FaultSuiteTest, EachFaultEndsWithinItsBoundAndTheLibraryRecovers) { RunRows(); }


}  // namespace
}  // namespace Testing
}  // namespace KySdk
