#pragma once
// A drawing: a map or floor plan of the site (a DWG drawing, a JPEG or a PNG picture) on
// which markers stand.
#include <cstdint>

#include "IKyMarker.h"
#include "IKyResourceLock.h"
#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One drawing, listed by IKySystem::GetDrawings. Texts are cut to 63 bytes and end with a
// NUL.
//
// Actions return Ok, ActionUnavailable when the drawing does not offer them (nothing is
// sent), or the server's result. Collection operations follow the two-call protocol of
// KyCollection; related-object getters hand out a new object that the caller owns and
// return Ok, ActionUnavailable when the drawing has no link to it, or Failure when its
// request fails. The caller owns the drawing and releases it with Delete.
class IKyDrawing {
public:
    char lastModified[64];       // "_last_modified", the server's time text
    char id[64];                 // "id"
    char name[64];               // "name"
    char imageType[64];          // "image_type", as the server gives it
    KyDrawingProvider provider;  // "provider"

    // Creates a marker on the drawing; the new marker is not handed out (list the
    // markers to reach it). InvalidParameter, nothing sent, when direction, x or y is not
    // a finite number.
    virtual KyResult AddMarker(KyNewMarker& marker) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the drawing on the server; the object stays valid until Delete.
    virtual KyResult DeleteDrawing() = 0;
    // Deletes the drawing's image, then reads the drawing again (also after a failure).
    virtual KyResult DeleteImage() = 0;
    // Copies the image's absolute address into `buffer` (`*size` bytes), for the caller's
    // own viewer. Ok with `*size` unchanged; InsufficientSize with the size needed
    // (length + 1) in `*size`; ActionUnavailable when the drawing has no image address;
    // InvalidParameter for a null size, or a null buffer where the size would suffice.
    virtual KyResult GetImageEndpoint(char* buffer, int32_t* size) = 0;
    // Hands out the drawing's resource lock, which the caller owns.
    virtual KyResult GetLock(IKyResourceLock*& lock) = 0;
    // Lists the drawing's markers.
    virtual KyResult GetMarkers(KyCollection<IKyMarker>& collection) = 0;
    // Reads the drawing again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Uploads the image file at `path` (a ".dwg", ".jpg" or ".png" file, the extension in
    // small letters) byte for byte, then reads the drawing again (also after a failure).
    // InvalidParameter, nothing sent, for another extension or a file that cannot be
    // opened or read; Failure when there is no memory to hold the file.
    virtual KyResult SetImage(const char* path) = 0;
    // Takes the drawing's resource lock for this user. The record is not re-read; the lock
    // is reached through GetLock.
    virtual KyResult SetLock() = 0;
    // Renames the drawing, then reads it again. InvalidParameter, nothing sent, for a
    // null text; a failed change leaves the record as it was.
    virtual KyResult SetName(const char* name) = 0;

protected:
    // Drawings are released with Delete only.
    virtual ~IKyDrawing() = default;
};

}  // namespace KySdk
