#pragma once
// The pattern that every public class with a resource object follows, so that a class
// states only its own record fields, relations and operations:
//
//   class KyTag : public PublicObject<IKyTag, OrrTag> {
//   public:
//       KyResult SetName(const char* value) override { return SetText("name", value); }
//       KyResult GetParent(IKyTag*& parent) override { return GetRelated<KyTag>(GetResource(), "parent", parent); }
//   protected:
//       void Load(const JsonObject& item) override { CopyText(name, item.GetString("name")); ... }
//   };
//
// What the pattern gives (see OrrTemplates.h for the fetching templates):
// - Construction: a new, unwired resource object and a record that is all zero (the
//   interface's members are value-initialised; interfaces declare no constructor).
//   A class whose record starts an enumeration at another value sets it in its own
//   constructor and in ResetRecord.
// - Wire (used by MakeObject): the resource object takes its own copy of the parent's
//   connection record, the item as its document (shared, not copied) and the parent's
//   API version; then Load copies the item's members into the record.
// - Delete: destroys the object and releases its memory; Ok.
// - Refresh: re-reads the resource through its "self" link (a failure is not
//   reported), frees the owned arrays and fills the record again from the document
//   the resource now holds; always Ok.
// - Clear: a new, unwired resource object in place of the old one, owned arrays
//   freed, the record reset.
// - Setters (SetText, SetInt, SetBool, SetEnumeration, Enable, Disable): a PATCH of
//   one member to the "edit" link, then Refresh; the result of the change otherwise
//   (ActionUnavailable without an "edit" link).
// - HasAction: the capability check (is the action's link in the document).
// - EndpointOut / CopyTextOut: the two-call size protocol for texts handed out.
//
// A class that owns arrays in its record overrides FreeArrays (FreeOwnedArray does
// the work) and calls it from its own destructor: the base destructor runs after the
// class's part of the object is gone and cannot reach the override.
#include <cstdint>
#include <memory>
#include <string>

#include "Json/JsonObject.h"
#include "KyResult.h"
#include "Core/Logger.h"
#include "Json/NewJsonObject.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Core/TextField.h"

namespace KySdk {

// The log texts of one text handed out by the size protocol.
struct TextOutMessages {
    // Names the text in the Debug record "Unable to get <item>, insufficient buffer
    // size provided" ("the rtsp endpoint", "data").
    std::string item;
    // The Warning record for an empty text, which then gives ActionUnavailable; when
    // this is empty, an empty text is handed out like any other.
    std::string whenEmpty;
};

// The two-call size protocol for a text handed out into the caller's buffer of *size
// bytes:
//   ActionUnavailable  the text is empty and messages.whenEmpty names that failure;
//   InsufficientSize   *size is less than the text's length plus one: *size becomes
//                      that number (Debug record);
//   Ok                 the text and a NUL are in the buffer; *size is unchanged;
//   InvalidParameter   a null size, or a null buffer where the size would suffice.
KyResult CopyTextOut(const std::string& text, char* buffer, int32_t* size, const TextOutMessages& messages);
inline KyResult CopyTextOut(const std::string& text, char* buffer, int32_t& size, const TextOutMessages& messages) {
    return CopyTextOut(text, buffer, &size, messages);
}

// The owned array of a record: `size` pointers to objects of class Element, all
// released and the pointer set to null with a size of 0. Element must be the class
// each slot was made as (its destructor is reached through it).
template <typename Element, typename Slot>
void FreeOwnedArray(Slot**& array, int32_t& size) {
    if (array != nullptr) {
        for (int32_t i = 0; i < size; ++i) delete static_cast<Element*>(array[i]);
        delete[] array;
    }
    array = nullptr;
    size = 0;
}

// A new owned array of `count` slots, one new Element each, for a record's counted
// array; a count of 0 or less gives a null array and a size of 0. The array that the
// record held before must have been freed.
template <typename Element, typename Slot>
void MakeOwnedArray(Slot**& array, int32_t& size, int32_t count) {
    array = nullptr;
    size = 0;
    if (count <= 0) return;
    std::unique_ptr<Slot*[]> slots(new Slot*[count]());
    for (int32_t i = 0; i < count; ++i) slots[i] = new Element();
    array = slots.release();
    size = count;
}

template <typename Interface, typename Resource>
class PublicObject : public Interface {
public:
    using ResourceClass = Resource;

    PublicObject() : Interface(), resource_(std::make_unique<Resource>()) {}
    ~PublicObject() override = default;
    PublicObject(const PublicObject&) = delete;
    PublicObject& operator=(const PublicObject&) = delete;

    void Wire(const Orrery::OrrBase& parent, const JsonObject& item) {
        static const KyLoginInfo unwired;
        const KyLoginInfo* record = parent.GetLoginInfo();
        resource_->Init(record != nullptr ? *record : unwired, item, parent.GetVersion());
        Load(item);
    }

    KyResult Delete() {
        delete this;
        return Ok;
    }

    KyResult Refresh() { return RefreshAndFill(); }

    void Clear() {
        resource_ = std::make_unique<Resource>();
        FreeArrays();
        ResetRecord();
    }

    KyResult Enable() { return SetBool("enabled", true); }
    KyResult Disable() { return SetBool("enabled", false); }

    Resource& GetResource() { return *resource_; }
    const Resource& GetResource() const { return *resource_; }

protected:
    // Copies the document's members into the record (the class's table of keys).
    // Getters give defaults for absent members, so a sparse document gives empty fields.
    virtual void Load(const JsonObject& document) = 0;
    // Frees the arrays that the record owns and sets their pointers to null.
    virtual void FreeArrays() {}
    // Puts the record back to its new state: what Load writes from an empty document
    // (every text empty, every number 0, every flag false). A class with fields that
    // Load does not write, or with enumeration defaults, overrides it.
    virtual void ResetRecord() { Load(JsonObject()); }

    KyResult RefreshAndFill() {
        resource_->Refresh();  // a failure leaves the document the resource had
        FreeArrays();
        Load(resource_->GetDocument());
        return Ok;
    }

    // Property changes: one member PATCHed to the "edit" link; on success the record
    // is read again.
    KyResult SetText(const std::string& key, const char* value) {
        if (value == nullptr) return KY_LOG(InvalidParameter, "Unable to set " + key + ", no value given", Warning);
        NewJsonObject body;
        body.SetString(key, value);
        return Change(body);
    }
    KyResult SetInt(const std::string& key, int32_t value) {
        NewJsonObject body;
        body.SetInt(key, value);
        return Change(body);
    }
    KyResult SetBool(const std::string& key, bool value) {
        NewJsonObject body;
        body.SetBool(key, value);
        return Change(body);
    }
    // An enumeration, sent as the API's text for its code; code 0 (kUnknown) sends
    // nothing and gives InvalidParameter. `field` names the member in that record.
    KyResult SetEnumeration(const std::string& key, const std::string& field, int code, const std::string& text) {
        if (code == 0) return KY_LOG(InvalidParameter, "Unable to set " + field + " using kUnknown", Warning);
        NewJsonObject body;
        body.SetString(key, text);
        return Change(body);
    }
    KyResult Change(const NewJsonObject& body) {
        const KyResult result = resource_->SetProperty(body);
        return result == Ok ? RefreshAndFill() : result;
    }

    // The capability check: whether the document holds the link of the action
    // (relation bare or whole); always Ok.
    KyResult HasAction(const std::string& relation, bool& available) const {
        available = !resource_->GetLink(Orrery::Relation(relation).link).empty();
        return Ok;
    }

    // The absolute address of a link of the document (relation bare or whole) by the
    // size protocol; an absent link is an empty text.
    KyResult EndpointOut(const std::string& relation, char* buffer, int32_t* size,
                         const TextOutMessages& messages) const {
        const std::string link = resource_->GetLink(Orrery::Relation(relation).link);
        return CopyTextOut(link.empty() ? std::string() : resource_->JoinUri(link), buffer, size, messages);
    }

private:
    std::unique_ptr<Resource> resource_;
};

// For records filled straight from a JSON item, without a resource object (presets,
// patterns): the class writes Load; Wire ignores the parent's connection.
template <typename Interface>
class PlainObject : public Interface {
public:
    PlainObject() : Interface() {}
    ~PlainObject() override = default;
    PlainObject(const PlainObject&) = delete;
    PlainObject& operator=(const PlainObject&) = delete;

    void Wire(const Orrery::OrrBase& /*parent*/, const JsonObject& item) { Load(item); }

    KyResult Delete() {
        delete this;
        return Ok;
    }

protected:
    virtual void Load(const JsonObject& item) = 0;
};

}  // namespace KySdk
