#pragma once
// A tag: a label that groups data sources and devices. Tags form a tree (a tag may have a
// parent, and a folder tag holds other tags) and each has an owning user.
#include <cstdint>

#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One tag. Texts are cut to 63 bytes and end with a NUL. Collection operations follow the
// two-call protocol of KyCollection; related-object getters hand out a new object that the
// caller owns and return Ok, ActionUnavailable when the tag has no link to it, or Failure
// when its request fails. The caller owns the tag and releases it with Delete.
class IKyTag {
public:
    bool folder;        // "folder"
    char id[64];        // "id"
    char name[64];      // "name"
    char owner[64];     // "owner", the owning user as the server gives it
    char parentId[64];  // "parent_id"; empty for a top-level tag

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the tag on the server; this object stays alive. Ok; ActionUnavailable when
    // it cannot be deleted; else the server's result.
    virtual KyResult DeleteTag() = 0;
    // Lists the devices the tag is linked to; the caller owns each device.
    virtual KyResult GetLinkedResources(KyCollection<IKyDevice>& collection) = 0;
    // Lists the data sources the tag is linked to; the caller owns each data source.
    virtual KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) = 0;
    // Hands out the user who owns the tag.
    virtual KyResult GetOwner(IKyUser*& owner) = 0;
    // Hands out the parent tag.
    virtual KyResult GetParent(IKyTag*& parent) = 0;
    // Links the tag to the device. Ok; ActionUnavailable when the tag offers no linking;
    // else the server's result.
    virtual KyResult LinkResource(IKyDevice& device) = 0;
    // Links the tag to the data source. Results as above.
    virtual KyResult LinkResource(IKyDataSource& dataSource) = 0;
    // Merges this tag into `other` on the server. This object is not re-read, and the
    // server may have removed its tag. Ok; ActionUnavailable when the tag offers no
    // merging; else the server's result.
    virtual KyResult Merge(IKyTag& other) = 0;
    // Reads the tag again and fills the record. Always Ok: when the read fails the record
    // is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Renames the tag, then reads it again. Ok; ActionUnavailable when the tag cannot be
    // edited; InvalidParameter for a null name (nothing sent); else the server's result,
    // with the record as it was.
    virtual KyResult SetName(const char* name) = 0;
    // Moves the tag under the parent of that id (null: makes it a top-level tag), then
    // reads it again. Results as for SetName, a null id aside.
    virtual KyResult SetParent(const char* parentId) = 0;
    // Unlinks the tag from the device. Ok; ActionUnavailable when the tag offers no
    // unlinking; else the server's result.
    virtual KyResult UnlinkResource(IKyDevice& device) = 0;
    // Unlinks the tag from the data source. Results as above.
    virtual KyResult UnlinkResource(IKyDataSource& dataSource) = 0;

protected:
    // Tags are released with Delete only.
    virtual ~IKyTag() = default;
};

}  // namespace KySdk
