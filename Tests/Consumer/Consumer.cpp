// An integrator's program built against the installed library: log in, list the data
// sources, get each one's RTSP endpoint, delete the objects.
//   Consumer HOST PORT USER PASSWORD
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KySdk.h"

using namespace KySdk;

// Walks through a whole client session: log in, fetch the data sources, print a line for each,
// then release the objects. The exit code is 2 for wrong arguments and 1 when login fails or
// nothing is listed.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s HOST PORT USER PASSWORD\n", argv[0]);
        return 2;
    }
    KyLoginInfo info;
    info.useSsl = true;
    std::strncpy(info.ipAddress, argv[1], sizeof info.ipAddress - 1);
    info.port = static_cast<uint16_t>(std::atoi(argv[2]));
    std::strncpy(info.username, argv[3], sizeof info.username - 1);
    std::strncpy(info.password, argv[4], sizeof info.password - 1);

    IKySystem* system = nullptr;
    if (KySystemLogin(&info, &system) != Ok) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    KyCollection<IKyDataSource> sources;
    int listed = 0;
    // The list takes two calls. This one passes no slots and expects InsufficientSize, after which
    // collectionSize says how many slots to allocate; any other result leaves listed at 0.
    if (system->GetDataSources(sources) == InsufficientSize) {
        std::vector<IKyDataSource*> slots(static_cast<size_t>(sources.collectionSize), nullptr);
        sources.collection = slots.data();
        if (system->GetDataSources(sources) == Ok) {
            for (IKyDataSource* source : slots) {
                // Slots start as null, so one the call did not fill is skipped.
                if (source == nullptr) continue;
                char endpoint[512];
                int32_t size = sizeof endpoint;
                const bool hasRtsp = source->GetRtspEndpoint(endpoint, size) == Ok;
                std::printf("%s %s\n", source->name, hasRtsp ? endpoint : "(no rtsp)");
                ++listed;
                source->Delete();
            }
        }
    }
    // The system goes last, after every listed source has been deleted.
    system->Delete();
    std::printf("listed %d data sources\n", listed);
    return listed > 0 ? 0 : 1;
}
