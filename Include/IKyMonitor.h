#pragma once
// A monitor: a display output of a device that shows a layout of cells.
#include <cstdint>

#include "IKyMonitorCell.h"
#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// The collection record of a monitor's available layouts. The layouts are codes, not
// objects, so the caller's array holds the codes themselves: `collection` points at
// collectionSize KyMonitorLayout values. The other members are those of every
// KyCollection (filters, startIndex and totalItems are not used here).
template <>
struct KyCollection<KyMonitorLayout> {
    // In: the number of codes that `collection` has room for. Out: the number of layouts.
    int32_t collectionSize = 0;
    int32_t filterSize = 0;
    int32_t startIndex = 0;
    int32_t totalItems = 0;
    // The caller's array of collectionSize codes, allocated and owned by the caller.
    KyMonitorLayout* collection = nullptr;
    KyCollectionFilter* filters = nullptr;
};

// One monitor. Texts are cut to their field size less one byte and end with a NUL.
//
// Setters change the value on the server and then read the monitor again; they return
// Ok, ActionUnavailable when the monitor cannot be edited, InvalidParameter (nothing
// sent) for a null text or a layout outside KyMonitorLayout, or the server's result, and
// a failed setter leaves the record as it was. The caller owns the monitor and releases
// it with Delete.
class IKyMonitor {
public:
    char id[64];             // "id"
    char name[64];           // "name"
    int32_t number;          // "number"
    KyMonitorLayout layout;  // "layout"

    // Destroys the object and releases its memory (the monitor stays on the server).
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Writes the layouts that the monitor allows (all of them when the server sets no
    // limit) into the caller's array, from the monitor as it was last read; sends
    // nothing. InvalidParameter for a null array with room or a negative size (judged
    // first); collectionSize becomes their number; Ok; InsufficientSize when the array
    // has fewer slots.
    virtual KyResult GetAvailableLayouts(KyCollection<KyMonitorLayout>& collection) = 0;
    // Hands out the device the monitor belongs to, which the caller owns. Ok;
    // ActionUnavailable without such a link; Failure when the request fails.
    virtual KyResult GetDevice(IKyDevice*& device) = 0;
    // Reads the monitor again and places one new cell object per cell of its layout in
    // the caller's array; the caller owns them, and every other slot is set to null (all
    // of them when nothing is made). InvalidParameter for a null array with room or a
    // negative size, judged before the monitor is read. collectionSize becomes the number
    // of cells. Ok; InsufficientSize when the array has fewer slots. The record is not
    // re-filled.
    virtual KyResult GetMonitorCells(KyCollection<IKyMonitorCell>& collection) = 0;
    // Reads the monitor again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Deletes the monitor on the server; the object stays valid. Ok; ActionUnavailable
    // when the monitor cannot be deleted; else the server's result.
    virtual KyResult RemoveMonitor() = 0;
    // Sets the layout (setter).
    virtual KyResult SetLayout(KyMonitorLayout layout) = 0;
    // Renames the monitor (setter).
    virtual KyResult SetName(const char* name) = 0;
    // Sets the monitor's number (setter).
    virtual KyResult SetNumber(int32_t number) = 0;

protected:
    // Monitors are released with Delete only.
    virtual ~IKyMonitor() = default;
};

}  // namespace KySdk
