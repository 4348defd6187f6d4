/*
 * Checks the catalogue of templates, which is loaded from a folder with one JSON file per object
 * and searched by component type. The tests write small files, load them and run CacheTemplates,
 * which builds the index behind the static lookups. Those lookups depend on a live catalogue, so
 * each test keeps the returned pointer while it asks. The probe components hold just an id and,
 * for two of them, a reference to each other, enough to tell which template was found and whether
 * links were resolved.
 */
#include <gtest/gtest.h>

#include "content/Templates.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

// The two probes refer to each other, so one of them has to be declared ahead.
class TrainProbe;

class PeopleProbe : public Component {
    FL_COMPONENT(PeopleProbe)
public:
    int _id = 0;
    Ref<TrainProbe> _train;
    // Defined further down, after TrainProbe is complete, because visiting the reference needs the
    // full type.
    void Fields(FieldVisitor& v) override;
};

class TrainProbe : public Component {
    FL_COMPONENT(TrainProbe)
public:
    int _id = 0;
    Ref<PeopleProbe> _people;
    void Fields(FieldVisitor& v) override {
        v("_id", _id);
        v("_people", _people);
    }
};

// Derives from TrainProbe: must not be found as one.
class FastTrainProbe : public TrainProbe {
    // Fields is inherited, so _id is read from the file just as for the base class.
    FL_COMPONENT(FastTrainProbe)
};

void PeopleProbe::Fields(FieldVisitor& v) {
    v("_id", _id);
    v("_train", _train);
}

// Several templates share this type, so its id is what the lookups with a condition choose by.
class LevelProbe : public Component {
    FL_COMPONENT(LevelProbe)
public:
    int _id = 0;
    void Fields(FieldVisitor& v) override { v("_id", _id); }
};

// Builds the text of a file with one object and one component. The extra text goes in unchanged
// right after the id, so it has to begin with a comma. Nothing is escaped, so names must not
// contain quotes. Train, TrainProbe and 3 give {"name": "Train", "components": [{"type":
// "TrainProbe", "_id": 3}]}.
std::string Object(std::string_view name, std::string_view type, int id, std::string_view extra = "") {
    return "{\"name\": \"" + std::string(name) + "\", \"components\": [{\"type\": \"" + std::string(type) +
           "\", \"_id\": " + std::to_string(id) + std::string(extra) + "}]}";
}

class TemplatesTest : public EngineFixture {
protected:
    // The files have to be written before this is called. The two steps are separate, and a test
    // that wants to disturb the list between them calls them itself.
    std::unique_ptr<Templates> LoadCatalogue() {
        auto templates = Templates::Load(folder.Path());
        templates->CacheTemplates();
        return templates;
    }
    void Write(std::string_view file, const std::string& text) { TempFolder::WriteFile(folder / file, text); }

    TempFolder folder;
};

TEST_F(TemplatesTest, LooksTemplatesUpByExactTypeInFileNameOrder) {
    // Written out of order on purpose: the template from a_people.json must still come first,
    // which shows that the file name decides and not the order of creation.
    Write("b_people.json", Object("PeopleB", "PeopleProbe", 2));
    Write("a_people.json", Object("PeopleA", "PeopleProbe", 1));
    Write("c_train.json", Object("Train", "TrainProbe", 3));
    Write("d_fast.json", Object("FastTrain", "FastTrainProbe", 4));
    Write("e_level1.json", Object("Level1", "LevelProbe", 1));
    Write("f_level2.json", Object("Level2", "LevelProbe", 2));
    Write("g_level2b.json", Object("Level2b", "LevelProbe", 2));
    // A file without the .json extension is passed over without a log line.
    Write("notes.txt", "not a template");
    auto templates = LoadCatalogue();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_TRUE(templates->Store().IsAssetStore());

    ASSERT_NE(Templates::LoadTemplate<PeopleProbe>(), nullptr);
    EXPECT_EQ(Templates::LoadTemplate<PeopleProbe>()->_id, 1);
    EXPECT_EQ(Templates::LoadAllTemplates<PeopleProbe>().size(), 2u);

    const auto trains = Templates::LoadAllTemplates<TrainProbe>();
    // The catalogue also holds a FastTrainProbe, which derives from TrainProbe, yet only the exact
    // type is returned.
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains[0]->_id, 3);
    EXPECT_EQ(Templates::GetTemplate<FastTrainProbe>()->_id, 4);

    const auto level = Templates::LoadTemplate<LevelProbe>([](const LevelProbe& l) { return l._id == 2; });
    ASSERT_NE(level, nullptr);
    // Two levels have id 2, and the one in f_level2.json sorts before the one in g_level2b.json.
    EXPECT_EQ(level->GetGameObject()->Name(), "Level2");
    EXPECT_EQ(Templates::LoadTemplate<LevelProbe>([](const LevelProbe& l) { return l._id == 9; }), nullptr);
    // Id 4 exists only on the derived probe, so a condition does not widen the search to other
    // types.
    EXPECT_EQ(Templates::LoadTemplate<TrainProbe>([](const TrainProbe& t) { return t._id == 4; }), nullptr);
}

TEST_F(TemplatesTest, UnknownTypesFindNothing) {
    Write("train.json", Object("Train", "TrainProbe", 3));
    auto templates = LoadCatalogue();
    EXPECT_TRUE(Templates::LoadAllTemplates<LevelProbe>().empty());
    EXPECT_EQ(Templates::GetTemplate<LevelProbe>(), nullptr);
    EXPECT_EQ(Templates::LoadTemplate<LevelProbe>([](const LevelProbe&) { return true; }), nullptr);
    // A catalogue that is gone leaves nothing behind to follow.
    templates.reset();
    EXPECT_EQ(Templates::GetTemplate<TrainProbe>(), nullptr);
}

TEST_F(TemplatesTest, ReferencesResolveToOtherTemplatesWhereverTheySort) {
    // The first file names an object that only the second one creates, and the other way round.
    // Links can therefore be resolved only after all the files have been loaded.
    Write("a_train.json", Object("Train", "TrainProbe", 1, R"(, "_people": {"template": "People"})"));
    Write("b_people.json", Object("People", "PeopleProbe", 2, R"(, "_train": {"template": "Train"})"));
    auto templates = LoadCatalogue();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    TrainProbe* train = Templates::GetTemplate<TrainProbe>();
    PeopleProbe* people = Templates::GetTemplate<PeopleProbe>();
    ASSERT_NE(train, nullptr);
    ASSERT_NE(people, nullptr);
    // The link names an object, but it leads to the component of the wanted type on that template
    // itself, not to a copy.
    EXPECT_EQ(train->_people.Get(), people);
    EXPECT_EQ(people->_train.Get(), train);
    // Catalogue order stays the file order.
    ASSERT_EQ(templates->TemplateList().size(), 2u);
    EXPECT_EQ(templates->TemplateList()[0].Get(), train);
}

TEST_F(TemplatesTest, BrokenFilesAreOneLineEachAndTheRestLoads) {
    Write("a_good.json", Object("Train", "TrainProbe", 1));
    Write("b_syntax.json", "{\"name\": \"Broken\", ");
    Write("c_array.json", "[1, 2]");
    Write("d_bare.json", R"({"name": "Bare"})");
    Write("e_unknown.json", Object("Odd", "NoSuchComponent", 1));
    // The file is sound except for a link to a template that does not exist. It is reported like
    // the others, but the template stays and its reference is null.
    Write("f_people.json", Object("People", "PeopleProbe", 5, R"(, "_train": {"template": "Nowhere"})"));
    auto templates = LoadCatalogue();

    const char* files[] = {"b_syntax.json", "c_array.json", "d_bare.json", "e_unknown.json", "f_people.json"};
    // One line for each of the five files, and in file order, so that the loop below can compare
    // them by position.
    ASSERT_EQ(log.Entries().size(), std::size(files));
    for (size_t i = 0; i < std::size(files); ++i) {
        EXPECT_NE(log.Entries()[i].text.find(files[i]), std::string::npos) << log.Entries()[i].text;
    }
    // Train and People remain; the other four files add nothing.
    EXPECT_EQ(templates->TemplateList().size(), 2u);
    EXPECT_EQ(Templates::GetTemplate<TrainProbe>()->_id, 1);
    ASSERT_NE(Templates::GetTemplate<PeopleProbe>(), nullptr);
    EXPECT_EQ(Templates::GetTemplate<PeopleProbe>()->_train.Get(), nullptr);
}

TEST_F(TemplatesTest, MissingFolderGivesAnEmptyCatalogue) {
    // A missing folder still gives a catalogue object, only an empty one, and indexing it adds no
    // second error.
    auto templates = Templates::Load(folder / "nothing-here");
    templates->CacheTemplates();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("nothing-here"));
    EXPECT_TRUE(templates->TemplateList().empty());
}

TEST_F(TemplatesTest, NullEntriesAreReportedOnceAndDropped) {
    Write("a.json", Object("PeopleA", "PeopleProbe", 1));
    Write("b.json", Object("PeopleB", "PeopleProbe", 2));
    Write("c.json", Object("PeopleC", "PeopleProbe", 3));
    auto templates = Templates::Load(folder.Path());
    // Destroying the object leaves its entry in the list, where it now reads as null. The next
    // line adds a null of another kind, and both have to be caught.
    DestroyImmediate(templates->FindTemplate("PeopleA"));
    templates->TemplateList().emplace_back(nullptr);
    templates->CacheTemplates();
    // Two null entries give one error between them, so the report is per run and not per entry.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates asset has null entries"));
    EXPECT_EQ(templates->TemplateList().size(), 2u);
    const auto people = Templates::LoadAllTemplates<PeopleProbe>();
    ASSERT_EQ(people.size(), 2u);
    // The survivors keep their order: PeopleB with id 2 now comes first.
    EXPECT_EQ(people[0]->_id, 2);

    // Rebuilding from scratch: a type that now occurs once is a single entry again.
    DestroyImmediate(templates->FindTemplate("PeopleB"));
    log.Clear();
    templates->CacheTemplates();
    // The earlier nulls were removed from the list, so this error comes from PeopleB alone.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ASSERT_EQ(Templates::LoadAllTemplates<PeopleProbe>().size(), 1u);
    EXPECT_EQ(Templates::GetTemplate<PeopleProbe>()->_id, 3);
}

TEST_F(TemplatesTest, CopyTemplatePlacesANamedCopyUnderTheParent) {
    Write("train.json", Object("Train", "TrainProbe", 7));
    auto templates = LoadCatalogue();
    GameObject& parent = scene().CreateObject("Installer");

    // The last argument is the active state of the copy, which is why it is expected to be
    // inactive below.
    TrainProbe* copy = Templates::CopyTemplate<TrainProbe>(&parent.GetTransform(), "Copied", false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, Templates::GetTemplate<TrainProbe>());
    EXPECT_EQ(copy->_id, 7);
    EXPECT_EQ(copy->GetGameObject()->Name(), "Copied");
    EXPECT_FALSE(copy->GetGameObject()->ActiveSelf());
    EXPECT_EQ(copy->GetGameObject()->Parent(), &parent);
    // The copy went under the parent in the scene; the store of the catalogue still has its single
    // root.
    EXPECT_EQ(templates->Store().Roots().size(), 1u);

    // With no template of the type there is nothing to copy: the result is null, and no empty
    // child is left under the parent.
    EXPECT_EQ(Templates::CopyTemplate<LevelProbe>(&parent.GetTransform(), "", true), nullptr);
    EXPECT_EQ(parent.Children().size(), 1u);
}

}  // namespace
}  // namespace fl::test
