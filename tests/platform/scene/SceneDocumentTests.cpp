/*
 * Builds object trees from JSON with LoadObject and checks the objects, components, references and
 * log lines that result, then writes trees back with DumpObject and compares the documents. A
 * Fixture holds the scenes and the context, which carries the document name used in messages, the
 * template lookup and, where a test sets one, the include reader. A LogCapture made before a load
 * collects what bad input reports, so tests can count the lines as well as read them.
 */
#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/TestComponents.h"

namespace fl::test {
namespace {

using Json = nlohmann::json;

// Two children share the name Car, so "Cars/Car" means the first and "Cars/Car[1]" the second,
// counting from zero. The empty path names the root object, which here also carries the component.
// "_peer" names the component it wants, while "_health" and "_others" leave it out, so the loader
// has to find it from the type of the field.
const char* TRAIN = R"({
  "name": "Train", "layer": 13, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [
    {"type": "Probe", "_id": 4, "_speed": 2.5, "_flag": true, "_label": "red", "_offset": [0, 1, 0],
     "_turn": [0, 180, 0], "_tint": "#FF000080", "_fruit": "Pear", "_numbers": [3, 1],
     "_target": {"path": "Cars/Car[1]"}, "_peer": {"path": "Cars/Car", "component": "Probe"},
     "_health": {"path": "Cars/Car"}, "_anchor": {"path": ""},
     "_others": [{"path": "Cars/Car[1]"}, null, {"template": "Station"}],
     "_stops": [{"Name": "dock", "Wait": 1.5, "Marker": {"path": "Cars"}}]}
  ],
  "children": [
    {"name": "Cars", "active": false, "children": [
      {"name": "Car", "components": [{"type": "Probe", "_id": 1}]},
      {"name": "Car", "components": [{"type": "Probe", "_id": 2}]}
    ]}
  ]
})";

// Member order matters: station and stationProbe refer into templates, so that scene has to be
// built before them. The lookup in context captures this, so a Fixture must stay at the address
// where it was built. The template lives in a scene of its own, apart from the scene that
// documents are loaded into.
struct Fixture {
    Scene templates{"Templates"};
    Scene scene{"Game"};
    GameObject& station = templates.CreateObject("Station");
    Probe& stationProbe = station.AddComponent<Probe>();
    DocumentContext context{"train.json", [this](std::string_view name) {
                                return name == "Station" ? &station : nullptr;
                            }};
};

TEST(SceneDocument, LoadsObjectsComponentsFieldsAndReferences) {
    Fixture f;
    LogCapture log;
    GameObject* root = LoadObject(Json::parse(TRAIN), f.scene, nullptr, f.context);
    ASSERT_NE(root, nullptr);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // entry for front() to return.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    EXPECT_EQ(root->Name(), "Train");
    EXPECT_EQ(root->Layer(), 13);
    EXPECT_TRUE(ApproxEqual(root->GetTransform().LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(ApproxEqual(root->GetTransform().LocalEulerAngles(), {0, 90, 0}, 1e-3f));
    GameObject* cars = root->FindChild("Cars");
    ASSERT_NE(cars, nullptr);
    EXPECT_FALSE(cars->ActiveSelf());
    GameObject* car0 = cars->Children()[0].get();
    GameObject* car1 = cars->Children()[1].get();

    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->_id, 4);
    EXPECT_FLOAT_EQ(probe->_speed, 2.5f);
    EXPECT_TRUE(probe->_flag);
    EXPECT_EQ(probe->_label, "red");
    // Half a turn about the y axis takes forward to back. Comparing a turned vector works for
    // either sign of the quaternion, since q and -q are the same rotation.
    EXPECT_TRUE(ApproxEqual(probe->_turn * Vector3::Forward(), Vector3::Back(), 1e-4f));
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, out of 255.
    EXPECT_NEAR(probe->_tint.a, 128.f / 255.f, 1e-3f);
    EXPECT_EQ(probe->_fruit, Fruit::Pear);
    EXPECT_EQ(probe->_numbers, (std::vector<int>{3, 1}));
    EXPECT_EQ(probe->_target.Get(), car1);
    EXPECT_EQ(probe->_peer.Get(), car0->GetComponent<Probe>());
    // The field is typed by the interface IHealth, so the first Car's Probe is found because it
    // implements IHealth, not because the document names it.
    EXPECT_EQ(probe->_health.Get(), car0->GetComponent<Probe>());
    EXPECT_EQ(probe->_anchor.Get(), &root->GetTransform());
    // The null entry keeps its place as an empty reference, so the list has three entries and the
    // template stays at index 2.
    ASSERT_EQ(probe->_others.size(), 3u);
    EXPECT_EQ(probe->_others[0].Get(), car1->GetComponent<Probe>());
    EXPECT_EQ(probe->_others[1].Get(), nullptr);
    EXPECT_EQ(probe->_others[2].Get(), &f.stationProbe);
    ASSERT_EQ(probe->_stops.size(), 1u);
    EXPECT_EQ(probe->_stops[0].name, "dock");
    EXPECT_EQ(probe->_stops[0].marker.Get(), cars);
}

TEST(SceneDocument, DumpThenLoadGivesTheSameDocument) {
    Fixture f;
    GameObject* root = LoadObject(Json::parse(TRAIN), f.scene, nullptr, f.context);
    const Json dumped = DumpObject(*root);
    GameObject* again = LoadObject(dumped, f.scene, nullptr, f.context);
    ASSERT_NE(again, nullptr);
    // The second dump is compared with the first and not with TRAIN, because a dump can spell out
    // what the text left unsaid: the template reference below gains its "component" entry.
    EXPECT_EQ(DumpObject(*again), dumped);
    EXPECT_EQ(dumped["components"][0]["_fruit"], "Pear");
    EXPECT_EQ(dumped["components"][0]["_others"][2], (Json{{"template", "Station"}, {"component", "Probe"}}));
}

// The expected text is searched for anywhere in the log line, so a case may leave out the file
// name in front or the end of the message.
struct BrokenCase {
    const char* document;
    const char* expectedInMessage;
};

// Every bad piece is one log line naming the file and the place; the rest still loads.
TEST(SceneDocument, BadPiecesAreOneLineEachAndSkipped) {
    const BrokenCase cases[] = {
        {R"({"name": "X", "components": [{"type": "Nope"}]})", "train.json: X: components[0]: unknown component type 'Nope'"},
        {R"({"name": "X", "components": [{"type": "Probe", "_id": "four"}]})", "X: Probe._id: expected a whole number, got a string"},
        {R"({"name": "X", "components": [{"type": "Probe", "_fruit": "Plum"}]})", "Probe._fruit: unknown value 'Plum'"},
        {R"({"name": "X", "components": [{"type": "Probe", "_fruit": 9}]})", "Probe._fruit: unknown value 9"},
        {R"({"name": "X", "components": [{"type": "Probe", "_peer": {"path": "Ghost"}}]})", "Probe._peer: path 'Ghost' not found"},
        {R"({"name": "X", "components": [{"type": "Probe", "_peer": {"path": "", "component": "Marker"}}]})", "has no matching component"},
        // A reference is resolved once the whole tree is built; its place is still named in full.
        {R"({"name": "X", "children": [{"name": "Kid", "components": [{"type": "Probe", "_stops": [{}, {"Marker": {"path": "Ghost"}}]}]}]})",
         "train.json: X/Kid: Probe._stops[1].Marker: path 'Ghost' not found"},
        {R"({"name": "X", "children": [{"name": "Kid", "components": [{"type": "Probe", "_others": [null, {"template": "Nowhere"}]}]}]})",
         "train.json: X/Kid: Probe._others[1]: template 'Nowhere' not found"},
        {R"({"name": "X", "components": [{"type": "Probe", "_numbers": [1, "two", 3]}]})", "Probe._numbers[1]: expected a whole number"},
        {R"({"name": "X", "components": [{"type": "Probe", "_stops": [{"Wait": "long"}]}]})", "Probe._stops[0].Wait: expected a number"},
        {R"({"name": "X", "components": [{"type": "Probe", "_offset": [1, 2]}]})", "Probe._offset: expected [x, y, z]"},
        {R"({"name": "X", "components": [{"type": "Probe", "_speedy": 3}]})", "unknown field '_speedy'"},
        {R"({"name": "X", "children": [7]})", "X: expected an object, got a number"},
        {R"({"name": "X", "components": [{"type": "Transform"}]})", "unknown component type 'Transform'"},
        {R"({"name": "X", "layer": 1.5})", "X.layer: expected a whole number"},
    };
    // A new Fixture and LogCapture for each case keep one case's objects and log lines out of the
    // count of the next.
    for (const auto& c : cases) {
        Fixture f;
        LogCapture log;
        GameObject* root = LoadObject(Json::parse(c.document), f.scene, nullptr, f.context);
        // Even with a bad part the root comes back. Null is kept for a document that is not an
        // object at all.
        ASSERT_NE(root, nullptr) << c.document;
        ASSERT_EQ(log.Entries().size(), 1u) << c.document;
        EXPECT_NE(log.Entries()[0].text.find(c.expectedInMessage), std::string::npos)
            << log.Entries()[0].text << " / wanted: " << c.expectedInMessage;
        EXPECT_NE(log.Entries()[0].text.find("train.json"), std::string::npos);
    }
}

TEST(SceneDocument, BadValueKeepsTheDefaultAndTheRestLoads) {
    Fixture f;
    LogCapture log;
    GameObject* root = LoadObject(
        Json::parse(R"({"components": [{"type": "Probe", "_id": true, "_speed": 4}], "children": [{"name": "kid"}]})"),
        f.scene, nullptr, f.context);
    auto* probe = root->GetComponent<Probe>();
    // A JSON true is not taken as the number 1, so _id keeps the 0 from its initializer, while
    // _speed, read after it, still gets its value.
    EXPECT_EQ(probe->_id, 0);
    EXPECT_FLOAT_EQ(probe->_speed, 4.f);
    EXPECT_NE(root->FindChild("kid"), nullptr);
    EXPECT_EQ(LoadObject(Json::parse("[1, 2]"), f.scene, nullptr, f.context), nullptr);
}

TEST(SceneDocument, IncludesBuildAnotherDocumentInPlace) {
    Fixture f;
    LogCapture log;
    const Json ui = Json::parse(R"({"name": "UI", "components": [{"type": "Probe", "_peer": {"path": "Back"}}],
                                    "children": [{"name": "Back", "components": [{"type": "Probe", "_id": 9}]}]})");
    // The reader logs its own failure and returns nullopt. The loader adds no line for that, which
    // the count of one entry at the end of the test depends on.
    f.context.readInclude = [&](std::string_view path) -> std::optional<JsonDocument> {
        if (path == "ui.json") return JsonDocument::FromJson(ui);
        Log::Error(std::string(path) + ": file not found");
        return std::nullopt;
    };
    GameObject* root = LoadObject(Json::parse(R"({"name": "Game",
        "components": [{"type": "Probe", "_target": {"path": "UI/Back"}}],
        "children": [{"include": "ui.json"}, {"include": "missing.json"}, {"name": "After"}]})"),
                                  f.scene, nullptr, f.context);
    ASSERT_NE(root, nullptr);
    GameObject* included = root->FindChild("UI");
    ASSERT_NE(included, nullptr);
    // The failed include leaves no empty slot: UI is child 0 and After is child 1, although After
    // is the third entry in the document.
    EXPECT_EQ(root->Children()[1]->Name(), "After");
    // Inside the include, paths start at its own root; the outer document reaches in by path.
    EXPECT_EQ(included->GetComponent<Probe>()->_peer->_id, 9);
    EXPECT_EQ(root->GetComponent<Probe>()->_target.Get(), included->FindChild("Back"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "missing.json: file not found");
}

// A chain of `levels` objects, each the only child of the one before.
Json NestedChildren(int levels) {
    Json root = Json::object();
    Json* node = &root;
    for (int i = 0; i < levels; ++i) {
        (*node)["name"] = "Level";
        node = &(*node)["children"].emplace_back(Json::object());
    }
    return root;
}

TEST(SceneDocument, DeepNestingIsCutAtABoundWithOneLine) {
    Fixture f;
    // Built in memory, so the depth check of the text reader is not what saves them.
    Json deepReference = Json::parse(R"({"components": [{"type": "Probe", "_target": {"path": []}}]})");
    Json* inner = &deepReference["components"][0]["_target"]["path"];
    // Puts arrays nested 200000 deep where a path string belongs. The load has to turn this down
    // with one line and still return the object around it.
    for (int i = 0; i < 200000; ++i) inner = &inner->emplace_back(Json::array());
    // The deep value is moved because copying a Json value recurses through its levels.
    Json hostile[2] = {NestedChildren(5000), std::move(deepReference)};
    for (const Json& document : hostile) {
        LogCapture log;
        GameObject* root = LoadObject(document, f.scene, nullptr, f.context);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix and not just its presence.
        EXPECT_EQ(log.Entries()[0].text.rfind("train.json: ", 0), 0u) << log.Entries()[0].text;
    }
    int depth = 0;
    // The first root in the scene is the chain of 5001 objects after it was cut. The loop counts
    // the steps down, and the number of objects is one more than the steps.
    for (const GameObject* node = f.scene.Roots()[0].get(); !node->Children().empty(); node = node->Children()[0].get())
        ++depth;
    EXPECT_EQ(depth + 1, MAX_OBJECT_DEPTH);

    LogCapture log;
    // One level fewer is asked for because NestedChildren adds the innermost object:
    // MAX_OBJECT_DEPTH objects in all, the deepest chain that loads without a log line.
    LoadObject(NestedChildren(MAX_OBJECT_DEPTH - 1), f.scene, nullptr, f.context);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SceneDocument, IncludesStayInsideTheFolderAndNeverRecurse) {
    Fixture f;
    std::vector<std::string> read;
    // Self includes itself, while A and B include each other. Any other path gets a plain object,
    // so a path that should have been refused would load and show up in read.
    f.context.readInclude = [&](std::string_view path) -> std::optional<JsonDocument> {
        read.emplace_back(path);
        if (path == "ui/Self.json") return JsonDocument::FromJson(Json::parse(R"({"name": "Self", "children": [{"include": "ui/Self.json"}]})"));
        if (path == "ui/A.json") return JsonDocument::FromJson(Json::parse(R"({"name": "A", "children": [{"include": "ui/B.json"}]})"));
        // B spells the path with "./", so the loop is found only if paths are compared in a normal
        // form and not as written.
        if (path == "ui/B.json") return JsonDocument::FromJson(Json::parse(R"({"name": "B", "children": [{"include": "ui/./A.json"}]})"));
        return JsonDocument::FromJson(Json::parse(R"({"name": "Fine"})"));
    };
    struct Case {
        const char* include;
        const char* says;
        // The paths the reader is expected to be asked for, in order. An empty list means the
        // include is refused before the reader is called.
        std::vector<std::string> reads;
    };
    const Case cases[] = {
        {"ui/Self.json", "ui/Self.json: Self: include: 'ui/Self.json' includes itself", {"ui/Self.json"}},
        {"ui/A.json", "ui/B.json: B: include: 'ui/./A.json' includes itself", {"ui/A.json", "ui/B.json"}},
        {"/dev/zero", "train.json: Game: include: '/dev/zero' is not a path inside the content folder", {}},
        {"../secrets.json", "'../secrets.json' is not a path inside the content folder", {}},
        {"ui/../../x.json", "'ui/../../x.json' is not a path inside the content folder", {}},
        {"", "'' is not a path inside the content folder", {}},
    };
    for (const Case& c : cases) {
        read.clear();
        LogCapture log;
        const Json game = {{"name", "Game"}, {"children", Json::array({Json{{"include", c.include}}})}};
        ASSERT_NE(LoadObject(game, f.scene, nullptr, f.context), nullptr) << c.include;
        ASSERT_EQ(log.Entries().size(), 1u) << c.include;
        EXPECT_NE(log.Entries()[0].text.find(c.says), std::string::npos) << log.Entries()[0].text;
        // The include that would close a loop is not read again: for ui/A.json the reader sees A
        // and B once each, and the second request for A stops before it.
        EXPECT_EQ(read, c.reads) << c.include;
    }
    // Inside the folder, ".." that stays inside is fine.
    read.clear();
    LogCapture log;
    LoadObject(Json{{"children", Json::array({Json{{"include", "ui/../levels/L.json"}}})}}, f.scene, nullptr, f.context);
    EXPECT_TRUE(log.Entries().empty());
    // The reader receives the path as the document wrote it, with its ".." still in place.
    EXPECT_EQ(read, std::vector<std::string>{"ui/../levels/L.json"});
}

TEST(SceneDocument, RecordsReadAndDumpWithoutObjects) {
    Stop stop;
    LogCapture log;
    // The context is given only a document name and an empty lookup, which is enough for a record
    // of plain values. The last argument is the place that messages name.
    ReadRecord(Json::parse(R"({"Name": "pier", "Wait": 3})"), stop, {"stops.json", {}}, "stops[0]");
    EXPECT_EQ(stop.name, "pier");
    EXPECT_FLOAT_EQ(stop.wait, 3.f);
    // An empty reference is written as null and not left out.
    EXPECT_EQ(DumpRecord(stop), Json::parse(R"({"Name": "pier", "Wait": 3.0, "Marker": null})"));
    ReadRecord(Json::parse(R"({"Marker": {"path": "x"}})"), stop, {"stops.json", {}}, "stops[1]");
    // The capture covers both reads, so a count of one also shows that the first read logged no
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // references need a document of objects
}

}  // namespace
}  // namespace fl::test
