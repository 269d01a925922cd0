#pragma once
// A marker on a drawing, and the record that creates one.
#include <cstdint>

#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// The caller's record for IKyDrawing::AddMarker. The library reads it during the call and
// keeps nothing of it. Each text is read no further than its field's size; a text counts
// as set when its first byte is not NUL, and an unset text is not sent. A new record is
// all zero.
struct KyNewMarker {
    char dataSourceId[1024] = {};  // the data source to associate; optional
    char layerName[64] = {};       // optional
    char name[64] = {};            // optional
    float direction = 0.0f;        // sent with two decimals; must be a finite number
    float x = 0.0f;                // horizontal position, as direction
    float y = 0.0f;                // vertical position, as direction
};

// One marker on a drawing, listed by IKyDrawing::GetMarkers. It may be associated with a
// data source or with another drawing; the record holds only the kind of that resource.
//
// Changes (the setters, the association and its removal) are sent to the server and then
// the marker is read again; they return Ok, ActionUnavailable when the marker cannot be
// edited, or the server's result, and a failed change leaves the record as it was.
// Numbers are sent as texts with two decimals ("1.50"), whatever the process's locale.
// Related-object getters hand out a new object that the caller owns and return Ok,
// ActionUnavailable when the marker has no link to it, or Failure when its request fails.
// Texts are cut to 63 bytes and end with a NUL. The caller owns the marker and releases
// it with Delete.
class IKyMarker {
public:
    char id[64];                   // "id"
    char layerName[64];            // "layer_name"
    char name[64];                 // "name"
    float direction;               // "direction"
    float x;                       // "x", horizontal position on the drawing
    float y;                       // "y", vertical position on the drawing
    KyResourceType resourceType;   // the "type" of "resource_ref"; kNone when none is associated

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Removes the association with a resource (change).
    virtual KyResult DeleteAssociatedResource() = 0;
    // Deletes the marker on the server; the object stays valid until Delete. Ok;
    // ActionUnavailable when the marker cannot be deleted; else the server's result.
    virtual KyResult DeleteMarker() = 0;
    // Hands out the drawing the marker is associated with.
    virtual KyResult GetAssociatedResource(IKyDrawing*& drawing) = 0;
    // Hands out the data source the marker is associated with.
    virtual KyResult GetAssociatedResource(IKyDataSource*& dataSource) = 0;
    // Hands out the drawing the marker stands on.
    virtual KyResult GetDrawing(IKyDrawing*& drawing) = 0;
    // Reads the marker again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Associates the marker with the drawing (change). InvalidParameter, nothing sent,
    // when the drawing's id is empty.
    virtual KyResult SetAssociatedResource(IKyDrawing& drawing) = 0;
    // Associates the marker with the data source (change). InvalidParameter, nothing
    // sent, when the data source's id is empty.
    virtual KyResult SetAssociatedResource(IKyDataSource& dataSource) = 0;
    // Sets the direction (change). InvalidParameter, nothing sent, for a value that is not
    // a finite number.
    virtual KyResult SetDirection(float direction) = 0;
    // Sets the layer name (change). InvalidParameter, nothing sent, for a null text.
    virtual KyResult SetLayerName(const char* layerName) = 0;
    // Renames the marker (change). InvalidParameter, nothing sent, for a null text.
    virtual KyResult SetName(const char* name) = 0;
    // Moves the marker, both coordinates in one change. InvalidParameter, nothing sent,
    // when either is not a finite number.
    virtual KyResult SetPosition(float x, float y) = 0;

protected:
    // Markers are released with Delete only.
    virtual ~IKyMarker() = default;
};

}  // namespace KySdk
