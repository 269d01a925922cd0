// Drawings against the fake system: the record, the image upload (the file's bytes as
// they are), the image's delete and address, the resource lock, the marker collection
// and the creation of markers.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Displays/KyDrawing.h"
#include "FakeLumenhaven/ConfigurationDocuments.h"
#include "FakeLumenhaven/DrawingDocuments.h"
#include "IKyDrawing.h"
#include "IKySystem.h"
#include "Support/CommaLocale.h"
#include "Support/LoggedFakeSystemTest.h"
#include "Support/FakeSystemTest.h"
#include "Support/Collections.h"

using namespace KySdk;
using KySdk::Testing::Owned;

namespace {

// The routes below belong to the drawing "d-1", the id in the default spec of Drawing().
// Refreshes(), ExpectUpload() and Posted() look at these fixed paths, so a test that makes a
// drawing under another id gets nothing from those helpers.
const std::string kDrawing = "/drawings/d-1";
const std::string kImage = "/drawings/d-1/image";
const std::string kMarkers = "/drawings/d-1/markers";

class DrawingTest : public KySdk::Testing::LoggedFakeSystemTest {
protected:
    void SetUp() override {
        LoggedFakeSystemTest::SetUp();
        // Each test has a folder of its own, so files of the same name in two tests cannot meet.
        // The assertion ends SetUp when no folder could be made, and googletest then skips the
        // test body.
        files_ = Testing::MakeTempFolder("kysdk-image");
        ASSERT_FALSE(files_.empty());
    }
    void TearDown() override {
        Testing::RemoveFolder(files_);
        LoggedFakeSystemTest::TearDown();
    }

    // A drawing made from its document; its "self" link answers with the same document.
    Owned<IKyDrawing> Drawing(const Fake::DrawingSpec& spec = Fake::DrawingSpec("d-1", "Ground floor")) {
        // Making the object sends no request; the GET route is there for the reads that follow an
        // upload or a delete. Calling this again, or calling On for the same path later, replaces
        // the answer, so a test that wants another document on re-read must register it after this
        // call.
        server_.On("GET", Fake::DrawingPath(spec.id), Fake::Reply::Document(Fake::DrawingDocument(spec)));
        return Make<KyDrawing, IKyDrawing>(Fake::DrawingDocument(spec));
    }
    // A file of the given bytes in this test's folder; its path.
    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = files_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The upload route: 204 when the body is `expected` byte for byte, else 400.
    void ExpectUpload(const std::string& expected) {
        // The expected bytes are captured by value because the handler runs later, during
        // SetImage. For a call such as ExpectUpload("") the argument is a temporary that is gone
        // by then, and a captured reference would dangle.
        server_.On("PUT", kImage, [expected](const Fake::Request& request) {
            return request.body == expected ? Fake::Reply::NoContent()
                                            : Fake::Reply::Error(400, "InvalidValue", "the image bytes differ");
        });
    }
    // Counts the GETs of the drawing since the last ClearRequests, or since the start of the test
    // when there was none.
    size_t Refreshes() const { return server_.RequestsTo("GET", kDrawing).size(); }
    // Joins the log into one text so that a single find covers all of it. The line end between
    // records keeps a match from running from one record into the next.
    std::string AllLines() const {
        std::string all;
        for (const auto& line : Lines()) all += line + "\n";
        return all;
    }

    std::string files_;
};

// Long names are cut, not refused: of 70 letters the record keeps the first 63. The provider is
// compared with its case, so "esri" is known while "Esri" falls to kUnknown.
TEST_F(DrawingTest, DrawingFillsItsRecord) {
    struct Case {
        std::string provider;
        KyDrawingProvider expected;
    };
    for (const Case& item : std::vector<Case>{{"orrery", KyDrawingProvider::kOrrery},
                                              {"esri", KyDrawingProvider::kEsri},
                                              {"Esri", KyDrawingProvider::kUnknown}}) {
        Fake::DrawingSpec spec("d-1", std::string(70, 'g'));
        spec.provider = item.provider;
        spec.imageType = "dwg";
        auto drawing = Drawing(spec);
        EXPECT_STREQ(drawing->lastModified, "2024-04-30T08:15:00Z");
        EXPECT_STREQ(drawing->id, "d-1");
        EXPECT_EQ(std::string(drawing->name), std::string(63, 'g'));
        EXPECT_STREQ(drawing->imageType, "dwg");
        EXPECT_EQ(drawing->provider, item.expected) << item.provider;
    }
}

TEST_F(DrawingTest, ImageUploadCarriesTheFilesBytesExactly) {
    // The fixed seed gives the same 307200 bytes on every run, so a failure can be repeated. The
    // cast keeps the low eight bits of each number, which brings in zeros, line ends and bytes
    // above 0x7f.
    std::mt19937 random(17);
    std::string large(300 * 1024, '\0');  // more than one read of the file
    for (char& byte : large) byte = static_cast<char>(random());
    struct Case {
        std::string name;
        std::string bytes;
        std::string contentType;
    };
    // The lengths are given because the literals hold zero bytes: built from the literal alone,
    // plan.dwg would stop after "AC1027" with six bytes. The words "pixel-secret" in the short
    // images are what the log is searched for at the end. The content type is expected to follow
    // the extension, not the bytes: odd.png holds text and still goes out as image/png.
    const std::vector<Case> cases = {
        {"plan.dwg", std::string("AC1027\0\0\x01\x02pixel-secret\0\r\n", 22), "image/x-dwg"},
        {"photo.jpg", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0pixel-secret\xff\xd9", 23), "image/jpeg"},
        {"map.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDRpixel-secret", 28), "image/png"},
        // Bytes that read as JSON go out as they are, not re-written as JSON.
        {"odd.png", " { \"pixel-secret\" : [1, 2.50] }\n", "image/png"},
        {"large.png", large, "image/png"},
    };
    auto drawing = Drawing();
    for (const Case& item : cases) {
        const std::string path = File(item.name, item.bytes);
        // The route is set anew for each image, since the handler accepts one exact body. The
        // requests are cleared as well, so the counts below belong to this image alone.
        ExpectUpload(item.bytes);
        server_.ClearRequests();
        EXPECT_EQ(drawing->SetImage(path.c_str()), Ok) << item.name;
        const auto puts = server_.RequestsTo("PUT", kImage);
        ASSERT_EQ(puts.size(), 1u) << item.name;
        EXPECT_EQ(puts[0].body.size(), item.bytes.size()) << item.name;
        // Compared inside EXPECT_TRUE, so a difference in the large image does not print hundreds
        // of kilobytes of binary. The size check before it already tells a cut body from a changed
        // one.
        EXPECT_TRUE(puts[0].body == item.bytes) << item.name;
        EXPECT_EQ(puts[0].Header("Content-Type"), item.contentType) << item.name;
        EXPECT_EQ(Count("Set the image using " + path), 1u) << item.name;
        // The log is not cleared between cases, so the line must be unique over all of them. The
        // three PNG images therefore need different sizes; they have 28, 32 and 307200 bytes. A
        // new case of the same type and size would make this count 2.
        EXPECT_EQ(Count("Request Body: <" + std::to_string(item.bytes.size()) + " bytes of " + item.contentType + ">"),
                  1u)
            << item.name;
        EXPECT_EQ(Refreshes(), 1u) << item.name;
    }
    EXPECT_EQ(AllLines().find("pixel-secret"), std::string::npos);  // never the bytes
    // One record per upload comes from this source file, so the total equals the number of cases.
    EXPECT_EQ(Count("[OrrDrawing.cpp:"), cases.size());
}

TEST_F(DrawingTest, EmptyImageFileGoesOutWithoutABodyOrContentType) {
    auto drawing = Drawing();
    // With an empty expectation the route answers 400 to any body at all, so the Ok below already
    // shows that nothing was sent in it.
    ExpectUpload("");
    EXPECT_EQ(drawing->SetImage(File("blank.jpg", "").c_str()), Ok);
    const auto puts = server_.RequestsTo("PUT", kImage);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_TRUE(puts[0].body.empty());
    // The extension .jpg would give image/jpeg, but a request without a body carries no type for
    // it.
    EXPECT_FALSE(puts[0].HasHeader("Content-Type"));
}

TEST_F(DrawingTest, OnlyTheThreeExtensionsInSmallLettersAreUploaded) {
    // A folder whose own name ends in .png: in "maps.png/plan" the last dot of the path lies in
    // the folder's name, and the file still counts as having no extension.
    ASSERT_EQ(::mkdir((files_ + "/maps.png").c_str(), 0700), 0);
    const std::vector<std::string> names = {"plan.PNG", "photo.jpeg", "photo.JPG", "plan",
                                            "maps.png/plan", "plan.png.bak", ""};
    auto drawing = Drawing();
    for (const std::string& name : names) {
        // "maps.png/plan" is never created, yet the record expected for it is the one about the
        // extension, so the name has to be judged before the file is opened. For the empty name a
        // file "x" is written only to keep the loop uniform; SetImage is given "".
        const std::string path = name == "maps.png/plan" ? files_ + "/" + name : File(name.empty() ? "x" : name, "b");
        server_.ClearRequests();
        EXPECT_EQ(drawing->SetImage(name.empty() ? "" : path.c_str()), InvalidParameter) << name;
        EXPECT_EQ(server_.RequestsTo("PUT", kImage).size(), 0u) << name;
        EXPECT_EQ(Refreshes(), 1u) << name;  // read again all the same
    }
    // Counted before the null path is tried. All seven names, the empty one included, give this
    // record, while a null path is refused with a record of its own, "no file given".
    EXPECT_EQ(Count("Invalid file extension"), names.size());
    EXPECT_EQ(drawing->SetImage(nullptr), InvalidParameter);
}

TEST_F(DrawingTest, FileThatCannotBeOpenedOrReadIsRefused) {
    // The folder's name ends in .png so that it passes the extension check and gets as far as
    // being opened. On Linux a folder can be opened for reading and fails at the first read, which
    // tells the two records below apart.
    ASSERT_EQ(::mkdir((files_ + "/folder.png").c_str(), 0700), 0);
    struct Case {
        std::string path;
        std::string record;
    };
    const std::vector<Case> cases = {
        {files_ + "/missing.dwg", "Unable to open file"},
        {files_ + "/folder.png", "Unable to read file"},  // opens, but holds no bytes to read
    };
    auto drawing = Drawing();
    for (const Case& item : cases) {
        server_.ClearRequests();
        EXPECT_EQ(drawing->SetImage(item.path.c_str()), InvalidParameter) << item.path;
        EXPECT_EQ(server_.RequestsTo("PUT", kImage).size(), 0u);
        EXPECT_EQ(Refreshes(), 1u);
        EXPECT_EQ(Count(item.record), 1u) << item.path;
    }
}

TEST_F(DrawingTest, UploadWithoutItsLinkOrRefused) {
    Fake::DrawingSpec spec("d-1", "Ground floor");
    Fake::Json document = Fake::DrawingDocument(spec);
    // Only the upload link is taken out. The same reduced document also answers the GET, so the
    // read after the refused upload does not bring the link back.
    document["_links"].Erase("/tarno/rel/set_image");
    server_.On("GET", kDrawing, Fake::Reply::Document(document));
    auto bare = Make<KyDrawing, IKyDrawing>(document);
    const std::string path = File("map.png", "\x89PNG");
    EXPECT_EQ(bare->SetImage(path.c_str()), ActionUnavailable);
    EXPECT_EQ(Count("Unable to set image, action unavailable"), 1u);
    EXPECT_EQ(server_.RequestsTo("PUT", kImage).size(), 0u);
    EXPECT_EQ(Refreshes(), 1u);

    // Drawing() puts the full document back on the GET route, and the PUT now answers with an
    // error. The result has to be the server's own code, InvalidValue, not a general failure.
    auto drawing = Drawing();
    server_.On("PUT", kImage, Fake::Reply::Error(400, "InvalidValue", "not an image"));
    EXPECT_EQ(drawing->SetImage(path.c_str()), InvalidValue);
    // The requests were not cleared in between: one read comes from the drawing without the link,
    // the second from this refused upload.
    EXPECT_EQ(Refreshes(), 2u);
    EXPECT_EQ(Count("Set the image using"), 0u);

    // The path is judged before the link: no file, or one of another kind, is refused
    // by a drawing without the link all the same (and the drawing read again, as after
    // every upload).
    server_.ClearRequests();
    EXPECT_EQ(bare->SetImage(nullptr), InvalidParameter);
    EXPECT_EQ(bare->SetImage(File("map.gif", "GIF89a").c_str()), InvalidParameter);
    // The log runs over the whole test. The count of "action unavailable" stays at the one from
    // the first upload, which shows that neither of the last two calls got as far as the link.
    EXPECT_EQ(Count("Unable to set image, no file given"), 1u);
    EXPECT_EQ(Count("Invalid file extension"), 1u);
    EXPECT_EQ(Count("Unable to set image, action unavailable"), 1u);
    EXPECT_EQ(server_.RequestsTo("PUT", kImage).size(), 0u);
    EXPECT_EQ(Refreshes(), 2u);
}

TEST_F(DrawingTest, ImageIsDeletedAndTheDrawingReadAgainWhateverTheOutcome) {
    Fake::DrawingSpec without("d-1", "Ground floor");
    without.withImage = false;
    auto drawing = Drawing();
    server_.On("DELETE", kImage, Fake::Reply::NoContent());
    // Must come after Drawing(), which registers the document with the image. The object still
    // holds the delete link it was made with, so the first DeleteImage can send its request; the
    // read after it then brings the document without the link.
    server_.On("GET", kDrawing, Fake::Reply::Document(Fake::DrawingDocument(without)));
    EXPECT_EQ(drawing->DeleteImage(), Ok);
    EXPECT_EQ(server_.RequestsTo("DELETE", kImage).size(), 1u);
    EXPECT_EQ(Count("Deleted the image"), 1u);
    EXPECT_EQ(Refreshes(), 1u);

    // Read again: the drawing no longer offers the image or its delete.
    EXPECT_EQ(drawing->DeleteImage(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to delete image, action unavailable"), 1u);
    // Still one DELETE: the second call stops at the missing link and sends none, but the drawing
    // is read again even so.
    EXPECT_EQ(server_.RequestsTo("DELETE", kImage).size(), 1u);
    EXPECT_EQ(Refreshes(), 2u);

    // A new drawing is needed because the first has lost its delete link. Drawing() also sets the
    // GET back to the document with the image.
    auto refused = Drawing();
    server_.On("DELETE", kImage, Fake::Reply::Error(409, "ResourceLocked", "locked by another user"));
    EXPECT_EQ(refused->DeleteImage(), ResourceLocked);
}

TEST_F(DrawingTest, ImageEndpointByTheSizeProtocol) {
    auto drawing = Drawing();
    const std::string expected = Base() + kImage;
    int32_t size = 0;
    // The first call asks for the size: with no buffer and a size of 0 it fails, but writes the
    // needed length, terminator included, into size. The second call passes a buffer of exactly
    // that length, the smallest that can succeed.
    EXPECT_EQ(drawing->GetImageEndpoint(nullptr, &size), InsufficientSize);
    ASSERT_EQ(size, static_cast<int32_t>(expected.size() + 1));
    EXPECT_EQ(Count("Unable to get the image endpoint, insufficient buffer size provided"), 1u);
    // Filled with 'x' so that the terminating zero must come from the call and not from the
    // vector's own zeroed memory.
    std::vector<char> buffer(static_cast<std::size_t>(size), 'x');
    EXPECT_EQ(drawing->GetImageEndpoint(buffer.data(), &size), Ok);
    EXPECT_EQ(std::string(buffer.data()), expected);
    EXPECT_EQ(size, static_cast<int32_t>(expected.size() + 1));
    EXPECT_EQ(server_.RequestCount(), 0u);  // not read again first

    Fake::Json document = Fake::DrawingDocument(Fake::DrawingSpec("d-2", "Roof"));
    // An absolute link is handed out as it stands, without the server's address in front.
    document["_links"]["/tarno/rel/image"] = "https://maps.site.example/roof.png";
    auto absolute = Make<KyDrawing, IKyDrawing>(document);
    char address[64];
    // The size is both input and output, so it is set to the capacity again before each call on a
    // new buffer; otherwise the length written by the previous call would be taken for it.
    size = sizeof address;
    EXPECT_EQ(absolute->GetImageEndpoint(address, &size), Ok);
    EXPECT_STREQ(address, "https://maps.site.example/roof.png");
    // A link without a leading slash is joined to the server's address with exactly one slash
    // between them.
    document["_links"]["/tarno/rel/image"] = "drawings/d-2/image";
    auto relative = Make<KyDrawing, IKyDrawing>(document);
    std::vector<char> joined(200);
    size = 200;
    EXPECT_EQ(relative->GetImageEndpoint(joined.data(), &size), Ok);
    EXPECT_EQ(std::string(joined.data()), Base() + "/drawings/d-2/image");
}

TEST_F(DrawingTest, ImageEndpointWithoutItsLinkWritesBothRecords) {
    Fake::DrawingSpec spec("d-1", "Ground floor");
    spec.withImage = false;
    auto drawing = Drawing(spec);
    // A failure for want of the link leaves the size as it was; only a buffer that is too small
    // makes the call write the needed length.
    int32_t size = 99;
    char buffer[99];
    EXPECT_EQ(drawing->GetImageEndpoint(buffer, &size), ActionUnavailable);
    EXPECT_EQ(size, 99);
    const auto lines = Lines();
    // The two texts differ in the word "the", so neither search finds the other's record. One
    // comes from each of the two source files named below, and a change to either wording must
    // keep them distinct.
    EXPECT_EQ(Testing::CountContaining(lines, "Unable to get image endpoint, action unavailable"), 1u);
    EXPECT_EQ(Testing::CountContaining(lines, "Unable to get the image endpoint, action unavailable"), 1u);
    EXPECT_EQ(Testing::CountContaining(lines, "[OrrDrawing.cpp:"), 1u);
    EXPECT_EQ(Testing::CountContaining(lines, "[KyDrawing.cpp:"), 1u);

    // No size to answer with: refused before the link is looked for, with one record.
    EXPECT_EQ(drawing->GetImageEndpoint(buffer, nullptr), InvalidParameter);
    const auto after = Lines();
    // Compared with the earlier copy of the log, so exactly one line was added; the lower layer,
    // which would have written a second, was not reached.
    ASSERT_EQ(after.size(), lines.size() + 1);
    EXPECT_NE(after.back().find("Unable to get the image endpoint, no size given"), std::string::npos) << after.back();
    EXPECT_NE(after.back().find("[KyDrawing.cpp:"), std::string::npos) << after.back();
}

TEST_F(DrawingTest, LockIsTakenWithoutABodyAndHandedOut) {
    auto drawing = Drawing();
    server_.On("POST", "/drawings/d-1/lock", Fake::Reply::NoContent());
    server_.On("GET", "/drawings/d-1/lock",
               Fake::Reply::Document(Fake::ResourceLockDocument(Fake::ResourceLockSpec("lock-1", "/drawings/d-1/lock"))));
    EXPECT_EQ(drawing->SetLock(), Ok);
    const auto posts = server_.RequestsTo("POST", "/drawings/d-1/lock");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].body.empty());
    EXPECT_FALSE(posts[0].HasHeader("Content-Type"));
    EXPECT_EQ(Count("Set the resource lock"), 1u);
    // Unlike the image calls, taking the lock does not read the drawing again.
    EXPECT_EQ(Refreshes(), 0u);

    IKyResourceLock* out = nullptr;
    ASSERT_EQ(drawing->GetLock(out), Ok);
    // Takes over the pointer handed out by GetLock, so the lock object is released at the end of
    // the test even when a check below fails.
    Owned<IKyResourceLock> lock(out);
    EXPECT_STREQ(lock->id, "lock-1");
    EXPECT_STREQ(lock->owner, "operator-7");

    Fake::DrawingSpec spec("d-1", "Ground floor");
    spec.lockable = false;
    auto unlockable = Drawing(spec);
    server_.ClearRequests();
    EXPECT_EQ(unlockable->SetLock(), ActionUnavailable);
    EXPECT_EQ(unlockable->GetLock(out), ActionUnavailable);
    // Both calls are decided by the drawing's own links, so neither the refused lock nor the
    // refused read reaches the server.
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to set resource lock, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to get lock, action unavailable"), 1u);
}

TEST_F(DrawingTest, RenameAndDelete) {
    auto drawing = Drawing();
    Fake::DrawingSpec renamed("d-1", "First floor");
    server_.On("PATCH", kDrawing, Fake::Reply::NoContent());
    // Replaces the answer set by Drawing(). With the old document still on the route, a read after
    // the PATCH would put "Ground floor" back into the name.
    server_.On("GET", kDrawing, Fake::Reply::Document(Fake::DrawingDocument(renamed)));
    EXPECT_EQ(drawing->SetName("First floor"), Ok);
    const auto patches = server_.RequestsTo("PATCH", kDrawing);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, R"({"name":"First floor"})");
    EXPECT_STREQ(drawing->name, "First floor");
    EXPECT_EQ(drawing->SetName(nullptr), InvalidParameter);

    server_.On("DELETE", kDrawing, Fake::Reply::NoContent());
    EXPECT_EQ(drawing->DeleteDrawing(), Ok);
    EXPECT_EQ(Count("Deleted the object drawing"), 1u);
}

TEST_F(DrawingTest, MarkersAreListedWithTheirAssociations) {
    Fake::MarkerSpec plain("m-1", "d-1");
    Fake::MarkerSpec camera("m-2", "d-1");
    camera.resourceType = "DataSource";
    camera.resourceId = "ds-1";
    camera.name = std::string(70, 'c');
    Fake::MarkerSpec door("m-3", "d-1");
    door.resourceType = "Drawing";
    door.resourceId = "d-2";
    door.direction = 180.5;
    // This marker lacks the "resource_ref" key altogether, while the plain one has it with a null
    // value. Both must come out as kNone, and they take different paths through the JSON.
    Fake::Json bare = Fake::MarkerDocument(Fake::MarkerSpec("m-4", "d-1"));
    bare.Erase("resource_ref");
    server_.ServeCollection(kMarkers, "markers",
                            {Fake::MarkerDocument(plain), Fake::MarkerDocument(camera), Fake::MarkerDocument(door), bare});
    auto drawing = Drawing();

    auto owned = KySdk::Testing::ListAll<IKyMarker>([&](KyCollection<IKyMarker>& c) { return drawing->GetMarkers(c); });
    // An assertion, not an expectation, because the checks below index up to owned[3].
    ASSERT_EQ(owned.size(), 4u);

    // The first marker keeps the defaults of MarkerSpec, so the layer, name, direction and
    // position expected here change if those defaults do.
    EXPECT_STREQ(owned[0]->id, "m-1");
    EXPECT_STREQ(owned[0]->layerName, "Cameras");
    EXPECT_STREQ(owned[0]->name, "Gate camera");
    EXPECT_FLOAT_EQ(owned[0]->direction, 90.0f);
    EXPECT_FLOAT_EQ(owned[0]->x, 0.5f);
    EXPECT_FLOAT_EQ(owned[0]->y, 12.25f);
    EXPECT_EQ(owned[0]->resourceType, KyResourceType::kNone);  // a null "resource_ref"
    EXPECT_EQ(owned[1]->resourceType, KyResourceType::kDataSource);
    EXPECT_EQ(std::string(owned[1]->name), std::string(63, 'c'));
    EXPECT_EQ(owned[2]->resourceType, KyResourceType::kDrawing);
    EXPECT_FLOAT_EQ(owned[2]->direction, 180.5f);
    EXPECT_EQ(owned[3]->resourceType, KyResourceType::kNone);  // no "resource_ref" at all
}

// Adding a marker takes two requests: the collection is read for its create link, then the marker
// is posted. The fixture prepares both routes with an empty collection, and a test replaces one of
// them to make that step fail.
class AddMarkerTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        server_.On("GET", kMarkers, Fake::Reply::Document(Fake::MarkerCollectionDocument("d-1", {})));
        server_.On("POST", kMarkers, Fake::Reply::NoContent());
        drawing_ = Drawing();
    }
    // The body of the one marker posted since the last ClearRequests; "" when none.
    std::string Posted() const {
        const auto posts = server_.RequestsTo("POST", kMarkers);
        // EXPECT rather than ASSERT, since a fatal assertion cannot stand in a function that
        // returns a value. With two posts the test is marked failed and the first body is still
        // returned.
        EXPECT_LE(posts.size(), 1u);
        return posts.empty() ? std::string() : posts[0].body;
    }
    Owned<IKyDrawing> drawing_;
};

TEST_F(AddMarkerTest, BodyHoldsTheCoordinatesAsTextsAndOnlyTheTextsThatAreSet) {
    struct Case {
        std::string dataSourceId;
        std::string layerName;
        std::string name;
        std::string body;
    };
    // The bodies are compared as text, so the order of the keys counts; they stand in alphabetical
    // order. An empty text leaves its key out, and only a data source id brings in the whole
    // "resource_ref" object. Numbers go out as texts with two decimals: 0.5 becomes "0.50".
    const std::vector<Case> cases = {
        {"", "", "", R"({"_type":"NewMarker","direction":"90.00","x":"0.50","y":"12.25"})"},
        {"ds-1", "Cameras", "Gate",
         R"({"_type":"NewMarker","direction":"90.00","layer_name":"Cameras","name":"Gate",)"
         R"("resource_ref":{"_type":"ResourceRef","id":"ds-1","type":"DataSource"},"x":"0.50","y":"12.25"})"},
        {"", "", "Gate", R"({"_type":"NewMarker","direction":"90.00","name":"Gate","x":"0.50","y":"12.25"})"},
    };
    for (const Case& item : cases) {
        KyNewMarker marker;
        // strcpy checks no length, so texts added to the cases must fit the marker's fields with
        // their terminator.
        std::strcpy(marker.dataSourceId, item.dataSourceId.c_str());
        std::strcpy(marker.layerName, item.layerName.c_str());
        std::strcpy(marker.name, item.name.c_str());
        marker.direction = 90.0f;
        marker.x = 0.5f;
        marker.y = 12.25f;
        server_.ClearRequests();
        EXPECT_EQ(drawing_->AddMarker(marker), Ok);
        EXPECT_EQ(Posted(), item.body);
        EXPECT_EQ(server_.RequestsTo("GET", kMarkers).size(), 1u);  // the collection, for its create link
    }
    EXPECT_EQ(Count("Successfully added marker."), cases.size());

    // A marker nobody has filled in is valid: its texts are empty and its numbers zero, and the
    // zeros are sent where the empty texts are left out.
    KyNewMarker zero;
    server_.ClearRequests();
    EXPECT_EQ(drawing_->AddMarker(zero), Ok);
    EXPECT_EQ(Posted(), R"({"_type":"NewMarker","direction":"0.00","x":"0.00","y":"0.00"})");
}

TEST_F(AddMarkerTest, TextsAreReadNoFurtherThanTheirFields) {
    KyNewMarker marker;
    // Each array is filled to its last byte, with no terminator left. A reader that looked only
    // for the zero would run on into the fields behind; the body has to stop at 1023 letters for
    // the id and 63 for the other two.
    std::memset(marker.dataSourceId, 'd', sizeof marker.dataSourceId);
    std::memset(marker.layerName, 'l', sizeof marker.layerName);
    std::memset(marker.name, 'n', sizeof marker.name);
    marker.direction = 1.0f;
    EXPECT_EQ(drawing_->AddMarker(marker), Ok);
    const JsonObject body = JsonObject::Parse(Posted());
    EXPECT_EQ(body.GetObject("resource_ref").GetString("id"), std::string(1023, 'd'));
    EXPECT_EQ(body.GetString("layer_name"), std::string(63, 'l'));
    EXPECT_EQ(body.GetString("name"), std::string(63, 'n'));
}

TEST_F(AddMarkerTest, CoordinatesAreWrittenWithAPointWhateverTheLocale) {
    // A named object, so that it lives until the end of the test and AddMarker runs before it is
    // destroyed. A formatter that follows the locale would write "1,50" here. The value 1234.5
    // also shows that no thousands separator gets in.
    const Testing::CommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << locale.Reason();
    KyNewMarker marker;
    marker.direction = 1.5f;
    marker.x = -0.25f;
    marker.y = 1234.5f;
    EXPECT_EQ(drawing_->AddMarker(marker), Ok);
    EXPECT_EQ(Posted(), R"({"_type":"NewMarker","direction":"1.50","x":"-0.25","y":"1234.50"})");
}

TEST_F(AddMarkerTest, RefusalsSendNoMarker) {
    KyNewMarker marker;
    std::strcpy(marker.name, "Gate");

    // No create link in the collection: the GET, and nothing posted.
    Fake::Json withoutCreate = Fake::MarkerCollectionDocument("d-1", {});
    // The drawing still has its link to the collection, so the refusal can only be found after the
    // collection was read; this is why one GET is expected.
    withoutCreate["_links"].Erase("/tarno/rel/add_marker");
    server_.On("GET", kMarkers, Fake::Reply::Document(withoutCreate));
    server_.ClearRequests();
    EXPECT_EQ(drawing_->AddMarker(marker), ActionUnavailable);
    EXPECT_EQ(server_.RequestsTo("GET", kMarkers).size(), 1u);
    EXPECT_EQ(Posted(), "");

    // The requests are not cleared before this call, so the empty Posted() below covers both
    // refusals.
    server_.On("GET", kMarkers, Fake::Reply::Error(409, "ResourceLocked", "locked"));
    EXPECT_EQ(drawing_->AddMarker(marker), ResourceLocked);
    EXPECT_EQ(Posted(), "");

    // Not a finite number: nothing sent at all.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        KyNewMarker odd;
        // One bad field is enough; the others stay at zero. The check comes before the collection
        // is read, hence no request of any kind.
        odd.x = bad;
        server_.ClearRequests();
        EXPECT_EQ(drawing_->AddMarker(odd), InvalidParameter);
        EXPECT_EQ(server_.RequestCount(), 0u);
    }

    Fake::Json document = Fake::DrawingDocument(Fake::DrawingSpec("d-1", "Ground floor"));
    // Here the link to the collection itself is missing, so the call stops one step earlier than
    // above, without the GET.
    document["_links"].Erase("/tarno/rel/markers");
    auto bare = Make<KyDrawing, IKyDrawing>(document);
    server_.ClearRequests();
    EXPECT_EQ(bare->AddMarker(marker), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
    // One record from the collection without its create link and one from the drawing without its
    // markers link. The locked collection reports the server's error and does not add to this
    // count.
    EXPECT_EQ(Count("Unable to add marker, action unavailable"), 2u);

    // The numbers are judged before the link: a drawing without it refuses them all the same.
    KyNewMarker odd;
    odd.direction = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(bare->AddMarker(odd), InvalidParameter);
    EXPECT_EQ(server_.RequestCount(), 0u);
    // Three bad numbers in all: not-a-number and infinity from the loop, minus infinity here.
    EXPECT_EQ(Count("Unable to add marker, direction and position must be finite numbers"), 3u);
    EXPECT_EQ(Count("Unable to add marker, action unavailable"), 2u);
}

// Through a login: the system object lists the drawings.
class DrawingsThroughSystemTest : public Testing::FakeSystemTest {};

TEST_F(DrawingsThroughSystemTest, SystemListsItsDrawings) {
    server_->ServeCollection("/drawings", "drawings",
                             {Fake::DrawingDocument(Fake::DrawingSpec("d-1", "Ground floor")),
                              Fake::DrawingDocument(Fake::DrawingSpec("d-2", "Roof"))});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    // Goes through the real login and the system object, so the drawings listed are built by the
    // library and not by the Make helper of the tests above.
    auto drawings = KySdk::Testing::ListAll<IKyDrawing>([&](KyCollection<IKyDrawing>& c) { return system->GetDrawings(c); });
    ASSERT_EQ(drawings.size(), 2u);
    EXPECT_STREQ(drawings[1]->name, "Roof");
    EXPECT_EQ(drawings[0]->provider, KyDrawingProvider::kOrrery);
}

// The allocator's way of refusing memory is to end the process under AddressSanitizer
// and under ThreadSanitizer, so the refusal can only be seen in the build without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KYSDK_ALLOCATOR_ENDS_PROCESS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The branch for compilers that answer __has_feature. The test for it is nested and not joined
// with &&, because a preprocessor that does not know __has_feature would reject its call even
// behind a false condition.
#define KYSDK_ALLOCATOR_ENDS_PROCESS 1
#endif
#endif

#ifndef KYSDK_ALLOCATOR_ENDS_PROCESS
// The process's address space now, in bytes.
std::size_t AddressSpaceInUse() {
    // The first number in statm is the total size of the address space in pages, the same measure
    // that RLIMIT_AS limits. With pages of 4096 bytes, 50000 pages give 204800000 bytes. If the
    // file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Uploads an image far larger than the process may hold; what went wrong, or "".
std::string UploadUnderAMemoryLimit() {
    // Changes the log path and the address-space limit, which hold for the whole process, so it is
    // run in a process of its own. It reports by text because the caller judges the result from
    // outside.
    const std::string folder = Testing::MakeTempFolder("kysdk-image");
    Logger::SetLogPath(folder.c_str());
    // A sparse file of 8 GiB: no disk space, but far more than the process may hold.
    const std::string path = folder + "/huge.png";
    // Creates the empty file first, since truncate only resizes a file that exists.
    std::ofstream(path, std::ios::binary).flush();
    // The LL is needed: 8 << 30 is 8589934592 and does not fit a 32-bit int.
    if (::truncate(path.c_str(), 8LL << 30) != 0) return "no sparse file";

    Orrery::OrrBase parent;
    KyLoginInfo record;
    CopyText(record.ipAddress, "127.0.0.1");
    record.port = 9;
    parent.Init(record, JsonObject(), "5.0");
    IKyDrawing* drawing = nullptr;
    // The document holds nothing but the upload link, which is enough for SetImage to get past the
    // link check and on to reading the file.
    MakeObject<KyDrawing>(parent, drawing, JsonObject::Parse(R"({"_links":{"/tarno/rel/set_image":"/x"}})"));

    rlimit before{};
    ::getrlimit(RLIMIT_AS, &before);
    rlimit limited = before;
    // 512 MiB above what is in use now: room for the ordinary work of the call, but a sixteenth of
    // the file. Only the soft limit is lowered, since a process without privileges may raise it
    // again up to the unchanged hard limit.
    limited.rlim_cur = AddressSpaceInUse() + (512u << 20);
    if (::setrlimit(RLIMIT_AS, &limited) != 0) return "no address-space limit";
    // Only the call under test runs with the limit. It is lifted right afterwards, before the log
    // is read and texts are built, so those allocations cannot fail because of it.
    const KyResult result = drawing->SetImage(path.c_str());
    ::setrlimit(RLIMIT_AS, &before);

    // The drawing is released while its parent still exists, and the log is read before its folder
    // is removed.
    drawing->Delete();
    const auto lines = Testing::ReadLogLines(folder);
    Logger::CloseLogFile();
    Testing::RemoveFolder(folder);
    // The outcome is judged only after the cleanup, so none of these returns leaves the folder
    // behind. An exception escaping from SetImage would never get here, which is why a plain
    // Failure is the result looked for.
    if (result != Failure) return "SetImage returned " + std::to_string(result);
    if (Testing::CountContaining(lines, "Unable to set image, the file cannot be held in memory") != 1)
        return "no record of the refusal";
    if (Testing::CountContaining(lines, "[OrrDrawing.cpp:") != 1) return "the record names another file";
    return {};
}
#endif

TEST(DrawingMemoryTest, ImageTooLargeForMemoryIsAFailureNotAnException) {
#ifdef KYSDK_ALLOCATOR_ENDS_PROCESS
    GTEST_SKIP() << "the sanitizer's allocator ends the process instead of refusing";
#else
    // A process of its own keeps the lowered limit and the changed log path away from the other
    // tests.
    KY_EXPECT_IN_FRESH_PROCESS(UploadUnderAMemoryLimit);
#endif
}

}  // namespace
