#pragma once
// The pattern that every public class with a resource object follows, so that a class
// states only its own operations; its resource class (on OrrResource) states its
// relations and its record's fields:
//
//   class OrrTag : public OrrResource<IKyTag> {
//   public:
//       void FillStruct(IKyTag& tag, const JsonObject& document) override {
//           CopyText(tag.id, document.GetString("id"));
//           CopyText(tag.name, document.GetString("name"));
//       }
//       KyResult Merge(const std::string& id) {    // "link, request, result": one Perform
//           return Perform({GetLink("/tarno/rel/merge"), kHttpPost, MergeBody(id),
//                           "Unable to merge tag, action unavailable", "Merged tag " + id});
//       }
//   };
//
//   class KyTag : public PublicObject<IKyTag, OrrTag> {
//   public:
//       KyResult Refresh() override { return RefreshRecord(); }
//       KyResult SetName(const char* value) override { return SetText("name", value, sizeof name); }
//       KyResult GetParent(IKyTag*& parent) override { return GetRelated<KyTag>(GetResource(), "parent", parent); }
//       KyResult Merge(const char* id) override { return GetResource().Merge(id); }
//   };
//
// What the pattern gives (see OrrTemplates.h for the fetching templates):
// - Construction: a new, unwired resource object and a record that is all zero (the
//   interface's members are value-initialised; interfaces declare no constructor).
// - Wire (used by MakeObject): the resource object shares the parent's connection
//   (record, HTTP client, API version) and keeps the item as its own compact text (not
//   the page it came in); then the resource's FillStruct copies the item's members
//   into the record.
// - Delete: destroys the object (the resource frees the record's owned arrays, then the
//   record is zero-filled, so that none of its texts stays in freed memory) and releases
//   its memory; Ok.
// - RefreshRecord, which each class's Refresh calls in its own source file (the record
//   of a re-read that brings no document names that file): the resource's
//   RefreshAndFill: re-read through "self" (a failure is not reported; a reply without a
//   document keeps the document held), owned arrays freed, the record filled again;
//   always Ok.
// - Clear: a new, unwired resource object in place of the old one, owned arrays
//   freed, the record reset (FillStruct of an empty document; a class whose record
//   starts elsewhere overrides ResetRecord).
// - Setters (SetText, SetInt, SetBool, SetEnumeration, SetEnabled): a PATCH of
//   one member to the "edit" link, then the same RefreshAndFill; the result of the
//   change otherwise (ActionUnavailable without an "edit" link).
// - HasAction: the capability check (is the action's link in the document).
// - EndpointOut / CopyTextOut: the two-call size protocol for texts handed out.
// Every helper that logs names its caller's source file and line.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "Core/EnumerationTexts.h"
#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Json/JsonObject.h"
#include "Json/NewJsonObject.h"
#include "KyResult.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrResource.h"
#include "Resource/OrrTemplates.h"
#include "Resource/OwnedArray.h"
#include "Resource/TextOut.h"

namespace KySdk {

template <typename Interface, typename Resource>
class PublicObject : public Interface {
    static_assert(std::is_base_of<Orrery::OrrResource<Interface>, Resource>::value,
                  "the resource class fills this interface's record");

public:
    using ResourceClass = Resource;

    PublicObject() : Interface(), resource_(std::make_unique<Resource>()) {}
    // The resource and the record are both still alive here: the resource frees the
    // arrays that the record owns, then the record is zero-filled.
    ~PublicObject() override {
        resource_->FreeArrays(*this);
        ZeroFillRecord();
    }
    PublicObject(const PublicObject&) = delete;
    PublicObject& operator=(const PublicObject&) = delete;

    // Shares the parent's connection (an unwired parent gives the one connection that
    // sends nothing, Connection::Unconnected).
    void Wire(const Orrery::OrrBase& parent, const JsonObject& item) {
        Orrery::ConnectionPtr connection = parent.GetConnection();
        if (!connection) connection = Orrery::Connection::Unconnected();
        resource_->Init(std::move(connection), item, Orrery::DocumentForm::AsText);
        resource_->FreeArrays(*this);
        resource_->FillStruct(*this, item);
    }

    KyResult Delete() {
        delete this;
        return Ok;
    }

    void Clear() {
        resource_->FreeArrays(*this);
        resource_ = std::make_unique<Resource>();
        ResetRecord();
    }

    Resource& GetResource() { return *resource_; }
    const Resource& GetResource() const { return *resource_; }

protected:
    // The Refresh of every class: see the list above. The record of a re-read that
    // brings no document names the caller's site.
    KyResult RefreshRecord(LogSite site = LogSite()) { return resource_->RefreshAndFill(*this, site); }

    // Puts the record back to its new state: what FillStruct writes from an empty
    // document (every text empty, every number 0, every flag false). A class whose
    // record has fields that FillStruct does not write, or enumeration defaults,
    // overrides it.
    virtual void ResetRecord() { resource_->FillStruct(*this, JsonObject()); }

    // Property changes: one member PATCHed to the "edit" link; on success the record
    // is read again. A text is read no further than `fieldSize` bytes when the caller's
    // field has a declared size (0: a NUL-terminated text of any length); a null text
    // sends nothing and gives InvalidParameter.
    KyResult SetText(const std::string& key, const char* value, std::size_t fieldSize = 0,
                     LogSite site = LogSite()) {
        return resource_->ChangeText(*this, key, value, fieldSize, site);
    }
    KyResult SetInt(const std::string& key, int32_t value, LogSite site = LogSite()) {
        return resource_->ChangeInt(*this, key, value, site);
    }
    KyResult SetBool(const std::string& key, bool value, LogSite site = LogSite()) {
        return resource_->ChangeBool(*this, key, value, site);
    }
    // Enable and Disable of the kinds that have them: "enabled" set to true or false.
    // A class writes them in its own source file, so that their records name it.
    KyResult SetEnabled(bool enabled, LogSite site = LogSite()) { return SetBool("enabled", enabled, site); }
    // An enumeration, sent as the API's text for its value; kUnknown (the value without
    // a text that an unknown text reads as), or a value outside the enumeration's table,
    // sends nothing and gives InvalidParameter. A value 0 that has a text (a monitor's
    // "1x1") is sent like any other. `field` names the member in that record.
    template <typename Enumeration>
    KyResult SetEnumeration(const std::string& key, const std::string& field, Enumeration value,
                            LogSite site = LogSite()) {
        return ArgumentCheck("Unable to set " + field, site).Listed(value).Then([&] {
            NewJsonObject body;
            body.SetString(key, std::string(EnumerationToText(value)));
            return Change(body, site);
        });
    }
    // PATCHes the body to the "edit" link and, on success, reads the record again.
    KyResult Change(const NewJsonObject& body, LogSite site = LogSite()) {
        return resource_->ChangeAndFill(*this, body, site);
    }

    // The capability check: whether the document holds the link of the action
    // (relation bare or whole); always Ok.
    KyResult HasAction(const std::string& relation, bool& available) const {
        available = !resource_->GetLink(Orrery::Relation(relation).link).empty();
        return Ok;
    }

    // The absolute address of a link of the document (relation bare or whole) by the
    // size protocol; an absent link is an empty text.
    KyResult EndpointOut(const std::string& relation, char* buffer, int32_t* size, const TextOutMessages& messages,
                         LogSite site = LogSite()) const {
        const std::string link = resource_->GetLink(Orrery::Relation(relation).link);
        return CopyTextOut(link.empty() ? std::string() : resource_->JoinUri(link), buffer, size, messages, site);
    }
    KyResult EndpointOut(const std::string& relation, char* buffer, int32_t& size, const TextOutMessages& messages,
                         LogSite site = LogSite()) const {
        return EndpointOut(relation, buffer, &size, messages, site);
    }

private:
    // Zero-fills every byte of the interface's members (its texts to their last byte,
    // the counts, and the pointers of arrays already freed), the table of operations in
    // front of them left as it is. The members are plain data, written through their
    // bytes, from the end of that table to this class's own member (which the compiler
    // may place in the interface's tail padding, so it bounds the members, not sizeof).
    void ZeroFillRecord() {
        static_assert(std::is_polymorphic<Interface>::value, "an interface holds its table of operations first");
        unsigned char* const record = reinterpret_cast<unsigned char*>(static_cast<Interface*>(this));
        unsigned char* const members = record + sizeof(void*);
        unsigned char* const end = reinterpret_cast<unsigned char*>(&resource_);
        if (end > members) std::memset(members, 0, static_cast<std::size_t>(end - members));
    }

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
