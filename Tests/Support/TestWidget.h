// A small public class for the tests of the public object pattern and the fetching
// templates: an IKy-style interface with a few fields, its resource class and its
// implementation, plus the documents of widgets and of their parents on the fake system.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "Core/EnumerationTexts.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrResource.h"
#include "Resource/OrrTemplates.h"
#include "Resource/PublicObject.h"
#include "Support/FakeConnection.h"

namespace KySdk {
namespace Testing {

class IKyWidget {
public:
    bool enabled;      // "enabled"
    char id[64];       // "id"
    char name[16];     // "name" (short, so that the cut shows)
    int32_t number;    // "number"

    virtual KyResult CanRename(bool& canRename) = 0;
    virtual KyResult Delete() = 0;
    virtual KyResult Disable() = 0;
    virtual KyResult Enable() = 0;
    virtual KyResult GetImageEndpoint(char* buffer, int32_t* size) = 0;
    virtual KyResult GetNeighbour(IKyWidget*& neighbour) = 0;
    virtual KyResult GetNote(char* buffer, int32_t* size) = 0;
    virtual KyResult GetParts(KyCollection<IKyWidget>& collection) = 0;
    virtual KyResult Refresh() = 0;
    virtual KyResult SetName(const char* value) = 0;
    virtual KyResult SetNumber(int32_t value) = 0;

protected:
    virtual ~IKyWidget() = default;
};

// An enumeration member of the widget, with its table of texts.
enum class WidgetKind : int32_t { kUnknown = 0, kRound = 1, kSquare = 2 };
inline const EnumerationTable<WidgetKind>& TableOf(WidgetKind) {
    static const EnumerationRow<WidgetKind> rows[] = {{"round", WidgetKind::kRound}, {"square", WidgetKind::kSquare}};
    static const EnumerationTable<WidgetKind> table{rows, 2, WidgetKind::kUnknown};
    return table;
}

// The model of a resource class: its record's fields from a document.
class OrrWidget : public Orrery::OrrResource<IKyWidget> {
public:
    void FillStruct(IKyWidget& widget, const JsonObject& document) override {
        widget.enabled = document.GetBool("enabled");
        CopyText(widget.id, document.GetString("id"));
        CopyText(widget.name, document.GetString("name"));
        widget.number = document.GetInt("number");
    }
};

// The model of a public class: its operations, each one call of a shared helper.
// Counts its live instances, so that tests see objects made and released.
class KyWidget : public PublicObject<IKyWidget, OrrWidget> {
public:
    KyWidget() { ++live; }
    ~KyWidget() override { --live; }

    KyResult Enable() override { return SetEnabled(true); }
    KyResult Disable() override { return SetEnabled(false); }

    KyResult CanRename(bool& canRename) override { return HasAction("rename", canRename); }
    KyResult GetImageEndpoint(char* buffer, int32_t* size) override {
        return EndpointOut("image", buffer, size, {"the image endpoint", "Unable to get the image endpoint, not present"});
    }
    KyResult GetNeighbour(IKyWidget*& neighbour) override {
        return GetRelated<KyWidget>(GetResource(), "neighbour", neighbour);
    }
    KyResult GetNote(char* buffer, int32_t* size) override {
        return CopyTextOut(GetResource().GetDocument().GetString("note"), buffer, size,
                           {"note", "Unable to get note, not present"});
    }
    KyResult GetParts(KyCollection<IKyWidget>& collection) override {
        return GetCollection<KyWidget>(GetResource(), "parts", collection);
    }
    KyResult Refresh() override { return RefreshRecord(); }
    KyResult SetName(const char* value) override { return SetText("name", value); }
    KyResult SetNumber(int32_t value) override { return SetInt("number", value); }
    // An enumeration member is set this way; code 0 is kUnknown.
    KyResult SetKind(int code) { return SetEnumeration("kind", "kind", static_cast<WidgetKind>(code)); }

    static std::atomic<int> live;
};

inline std::atomic<int> KyWidget::live{0};

// A record filled straight from its item, without a resource object.
class IKyBadge {
public:
    char label[32];
    float x;
    virtual KyResult Delete() = 0;

protected:
    virtual ~IKyBadge() = default;
};

class KyBadge : public PlainObject<IKyBadge> {
protected:
    void Load(const JsonObject& item) override {
        CopyText(label, item.GetString("label"));
        x = item.GetFloat("x");
    }
};

// {"_links":{...}} with the given relations (full names) and paths.
inline Fake::Json LinksDocument(const std::vector<std::pair<std::string, std::string>>& links) {
    Fake::Json document = Fake::Json::Object();
    Fake::Json& linkObject = document["_links"];
    linkObject = Fake::Json::Object();
    for (const auto& link : links) linkObject[link.first] = link.second;
    return document;
}

// A widget item with a "self" link at /widgets/<id> and the other links given.
inline Fake::Json WidgetItem(const std::string& id, const std::string& name, int number = 0,
                             std::vector<std::pair<std::string, std::string>> links = {}) {
    links.insert(links.begin(), {"self", "/widgets/" + id});
    Fake::Json item = LinksDocument(links);
    item["id"] = id;
    item["name"] = name;
    item["number"] = number;
    return item;
}

inline std::vector<Fake::Json> WidgetItems(int count, int from = 0) {
    std::vector<Fake::Json> items;
    for (int i = from; i < from + count; ++i) items.push_back(WidgetItem("w-" + std::to_string(i), "widget", i));
    return items;
}

// The token of the widget suites' parent record (over HTTPS, without credentials).
inline const std::string kWidgetToken = "auth_token=tok-1";

// Releases the objects in the first `count` slots (null slots are passed over).
template <typename Slot>
void DeleteAll(Slot** slots, int count) {
    for (int i = 0; i < count; ++i) {
        if (slots[i] != nullptr) slots[i]->Delete();
        slots[i] = nullptr;
    }
}

}  // namespace Testing
}  // namespace KySdk
