#pragma once
// A bookmark: a marked moment in the recording of one data source, with a name, a
// description, a group and possibly a lock over a time range.
#include <cstdint>

#include "IKyBookmarkLock.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One bookmark. Texts are cut to their field size less one byte and end with a NUL.
//
// Setters change the value on the server and then read the bookmark again; they return
// Ok, ActionUnavailable when the bookmark cannot be edited, or the server's result, and a
// refused setter leaves the record as it was. The caller owns the bookmark and releases
// it with Delete.
class IKyBookmark {
public:
    char dataSourceId[1024];  // "data_source_id"
    char description[255];    // "description"
    char groupId[64];         // "group_id"
    char id[64];              // "id"
    char name[64];            // "name"
    char time[64];            // "time", the bookmarked moment as a UTC time text

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the bookmark on the server; the object stays until Delete.
    // ActionUnavailable when the bookmark cannot be deleted; else the server's result.
    virtual KyResult DeleteBookmark() = 0;
    // Hands out the bookmarked data source, which the caller owns. ActionUnavailable
    // without such a link; Failure when the request fails.
    virtual KyResult GetDataSource(IKyDataSource*& dataSource) = 0;
    // Hands out the bookmark's lock as the bookmark last read it, sending nothing; the
    // caller owns it. ActionUnavailable when the bookmark has no lock.
    virtual KyResult GetLock(IKyBookmarkLock*& lock) = 0;
    // Reads the bookmark again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the description (setter); the record keeps its first 254 bytes.
    virtual KyResult SetDescription(const char* description) = 0;
    // Renames the bookmark (setter).
    virtual KyResult SetName(const char* name) = 0;

protected:
    // Bookmarks are released with Delete only.
    virtual ~IKyBookmark() = default;
};

}  // namespace KySdk
