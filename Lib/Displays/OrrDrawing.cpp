#include "Displays/OrrDrawing.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Http/HttpRequest.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {
namespace Orrery {

namespace {

const std::string kAddMarkerUnavailable = "Unable to add marker, action unavailable";

// The upload method of an image file, by the extension of its file name (the text from
// the last "." of the name on), compared exactly; kHttpGet for any other.
int UploadMethodFor(const std::string& path) {
    const std::size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return kHttpGet;
    const std::string extension = path.substr(dot);
    if (extension == ".dwg") return kHttpPutDrawing;
    if (extension == ".jpg") return kHttpPutJpeg;
    if (extension == ".png") return kHttpPutPng;
    return kHttpGet;
}

// A file descriptor closed when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// The room to read a file into in one go: its size and one byte, so that the read that
// finds the end needs no more room; a first chunk for a file of unknown size.
std::size_t FirstRoomFor(int descriptor) {
    constexpr std::size_t kChunk = 64 * 1024;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return kChunk;
    return static_cast<std::size_t>(status.st_size) + 1;
}

// Reads the whole file into `bytes`, unchanged. Errors come back as errno values.
int ReadAll(int descriptor, std::string& bytes) {
    std::size_t length = 0;
    bytes.resize(FirstRoomFor(descriptor));
    for (;;) {
        if (length == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(descriptor, &bytes[length], bytes.size() - length);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) break;
        length += static_cast<std::size_t>(count);
    }
    bytes.resize(length);
    return 0;
}

// The file's bytes: Ok; InvalidParameter when it cannot be opened or read; Failure when
// there is no memory to hold it. Never throws.
KyResult ReadImageFile(const std::string& path, std::string& bytes) {
    try {
        const OpenFile file(path);
        if (file.Descriptor() < 0) return KY_LOG(InvalidParameter, "Unable to open file", Warning);
        if (ReadAll(file.Descriptor(), bytes) != 0) return KY_LOG(InvalidParameter, "Unable to read file", Warning);
        return Ok;
    } catch (const std::exception& error) {
        std::string().swap(bytes);
        return KY_LOG_EXCEPTION(Failure, "Unable to set image, the file cannot be held in memory", error, Error);
    }
}

// Numbers that JSON can carry.
ArgumentCheck CheckNewMarker(const KyNewMarker& marker, LogSite site = LogSite()) {
    const char* const fault = "direction and position must be finite numbers";
    ArgumentCheck check("Unable to add marker", site);
    check.Finite(marker.direction, fault).Finite(marker.x, fault).Finite(marker.y, fault);
    return check;
}

std::string NewMarkerBody(const KyNewMarker& marker) {
    NewJsonObject body;
    body.SetString("_type", "NewMarker");
    body.SetFloatAsString("direction", marker.direction);
    body.SetFloatAsString("x", marker.x);
    body.SetFloatAsString("y", marker.y);
    const std::string dataSourceId = ReadText(marker.dataSourceId);
    if (!dataSourceId.empty()) {
        NewJsonObject reference;
        reference.SetString("_type", "ResourceRef");
        reference.SetString("type", "DataSource");
        reference.SetString("id", dataSourceId);
        body.SetObject("resource_ref", reference);
    }
    const std::string layerName = ReadText(marker.layerName);
    if (!layerName.empty()) body.SetString("layer_name", layerName);
    const std::string name = ReadText(marker.name);
    if (!name.empty()) body.SetString("name", name);
    return body.GetText();
}

}  // namespace

void OrrDrawing::FillStruct(IKyDrawing& drawing, const JsonObject& document) {
    CopyText(drawing.lastModified, document.GetString("_last_modified"));
    CopyText(drawing.id, document.GetString("id"));
    CopyText(drawing.name, document.GetString("name"));
    CopyText(drawing.imageType, document.GetString("image_type"));
    drawing.provider = document.GetDrawingProvider("provider");
}

KyResult OrrDrawing::AddMarker(const KyNewMarker& marker) {
    const KyResult checked = CheckNewMarker(marker).Verdict();
    if (checked != Ok) return checked;
    const std::string markers = GetLink(std::string(kRelationPrefix) + "markers");
    if (markers.empty()) return KY_LOG(ActionUnavailable, kAddMarkerUnavailable, Warning);
    const std::string body = NewMarkerBody(marker);
    // The create link is in the marker collection's own document.
    return Perform({markers, kHttpGet, std::string(), kAddMarkerUnavailable, std::string()},
                   [&](const HttpResponse& collection) {
                       return Perform({collection.GetJson().GetLink(std::string(kRelationPrefix) + "add_marker"),
                                       kHttpPost, body, kAddMarkerUnavailable, "Successfully added marker."});
                   });
}

KyResult OrrDrawing::DeleteImage() {
    return Perform({GetLink(std::string(kRelationPrefix) + "delete_image"), kHttpDelete, std::string(),
                    "Unable to delete image, action unavailable", "Deleted the image"});
}

std::string OrrDrawing::GetImageEndpoint() {
    const std::string link = GetLink(std::string(kRelationPrefix) + "image");
    if (link.empty()) {
        KY_LOG(ActionUnavailable, "Unable to get image endpoint, action unavailable", Warning);
        return std::string();
    }
    return JoinUri(link);
}

KyResult OrrDrawing::SetImage(const char* path) {
    const int method = path != nullptr ? UploadMethodFor(path) : kHttpGet;
    const KyResult named = ArgumentCheck("Unable to set image")
                               .Given(path, "no file given")
                               .HoldsOr(method != kHttpGet, "Invalid file extension")
                               .Verdict();
    if (named != Ok) return named;
    const std::string link = GetLink(std::string(kRelationPrefix) + "set_image");
    if (link.empty()) return KY_LOG(ActionUnavailable, "Unable to set image, action unavailable", Warning);
    std::string bytes;
    const KyResult read = ReadImageFile(path, bytes);
    if (read != Ok) return read;
    return Perform({link, method, std::move(bytes), std::string(), "Set the image using " + std::string(path)});
}

KyResult OrrDrawing::SetLock() {
    return Perform({GetLink(std::string(kRelationPrefix) + "set_lock"), kHttpPost, std::string(),
                    "Unable to set resource lock, action unavailable", "Set the resource lock"});
}

}  // namespace Orrery
}  // namespace KySdk
