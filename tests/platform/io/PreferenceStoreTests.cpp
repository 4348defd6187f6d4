/*
 * Checks the string key-value stores: first the behaviour both implementations share, then how
 * FilePreferenceStore loads, saves and defers its JSON file. The file store reads its file while
 * it is constructed and writes on Save or FlushDeferred, so tests build another store on the same
 * path to see what really reached the disk. A LogCapture is placed just before the step under
 * test, which makes its entry count the number of lines that step logged. Failures come from real
 * obstacles such as broken text, a folder, a FIFO or a plain file in a folder's place, and in one
 * test from an option that stops a save halfway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "platform/io/FilePreferenceStore.h"
#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/io/TempFolder.h"

namespace fl {
namespace {

using test::TempFolder;

// The in-memory behaviour every store shares, run against each implementation.
class PreferenceStoreSemanticsTest : public testing::TestWithParam<bool> {
protected:
    // The test parameter picks the implementation: true gives the file store, false the memory
    // store. The file does not exist yet, so both start empty.
    std::unique_ptr<IPreferenceStore> MakeStore() {
        if (GetParam()) {
            return std::make_unique<FilePreferenceStore>(_temp / "prefs.json");
        }
        return std::make_unique<MemoryPreferenceStore>();
    }

    // A fixture member, so the folder outlives the store that a test body holds.
    TempFolder _temp;
};

TEST_P(PreferenceStoreSemanticsTest, SetGetOverwriteDelete) {
    // Starts before the store is made, so a line logged while loading would count as well.
    LogCapture capture;
    auto store = MakeStore();
    EXPECT_EQ(store->GetString("sound"), std::nullopt);
    EXPECT_FALSE(store->HasKey("sound"));

    store->SetString("sound", "on");
    store->SetString("level", "3");
    store->SetString("level", "4");
    store->SetString("", "empty key is still a key");
    store->SetString("blank", "");
    EXPECT_EQ(store->GetString("sound"), "on");
    EXPECT_EQ(store->GetString("level"), "4");
    EXPECT_EQ(store->GetString(""), "empty key is still a key");
    EXPECT_TRUE(store->HasKey("blank"));
    // A key with an empty value differs from a missing key: this returns an empty string, where
    // the missing "sound" returned nullopt above.
    EXPECT_EQ(store->GetString("blank"), "");
    EXPECT_FALSE(store->HasKey("Sound"));  // keys are case-sensitive

    store->DeleteKey("sound");
    // Deleting an absent key is no error; the check for an empty capture at the end also covers
    // this call.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("sound"));
    EXPECT_EQ(store->GetString("level"), "4");

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(capture.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreSemanticsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Becomes the last part of the test's name, where gtest accepts
                             // letters, digits and underscores.
                             return info.param ? "File" : "Memory";
                         });

class FilePreferenceStoreTest : public testing::Test {
protected:
    // Names the store's file without creating it; a test that needs one writes it or saves a
    // store.
    std::filesystem::path Prefs() const { return _temp / "prefs.json"; }

    TempFolder _temp;
};

TEST_F(FilePreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    LogCapture capture;
    FilePreferenceStore store(Prefs());
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(Prefs()));  // loading never creates the file
}

TEST_F(FilePreferenceStoreTest, AwkwardValuesSurviveARoundTrip) {
    // The control value passes its length, 9, because it holds a zero byte: built from the literal
    // alone it would end after "nul".
    const std::pair<std::string, std::string> values[] = {
        {"quotes", R"(she said "hi" \ back\slash)"},
        {"newlines", "line one\nline two\r\n\ttabbed"},
        {"unicode", "Fähre ⛴ 渡し船 🚢"},
        {"nested", R"({"save": {"level": 3, "tiles": [1, 2, "x"]}, "text": "a\"b"})"},
        {"control", std::string("nul\0bell\a", 9)},
        {"key with spaces and \"quotes\"", "v"},
        {"empty", ""},
    };
    {
        // This store ends with its block, so the values checked further down can come from nowhere
        // but the file.
        FilePreferenceStore store(Prefs());
        for (const auto& [key, value] : values) {
            store.SetString(key, value);
        }
        ASSERT_TRUE(store.Save());
    }
    // The file is plain JSON any tool can read back.
    const auto onDisk = ReadJsonFile(Prefs());
    ASSERT_TRUE(onDisk.has_value());
    // Equal counts rule out a key that was lost, merged with another or added.
    EXPECT_EQ(onDisk->size(), std::size(values));

    // Begins after the first store is done, so it counts the lines of the reload alone.
    LogCapture capture;
    FilePreferenceStore reloaded(Prefs());
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reloaded.GetString(key), value) << key;
    }
    EXPECT_EQ(reloaded.All().size(), std::size(values));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(FilePreferenceStoreTest, KeysAreWrittenSorted) {
    FilePreferenceStore store(Prefs());
    store.SetString("zeta", "1");
    store.SetString("alpha", "2");
    store.SetString("Mid", "3");
    ASSERT_TRUE(store.Save());

    // The order is by byte, so upper case comes first: 'M' is 0x4D and 'a' is 0x61. The two-space
    // indent and the final newline are part of the format too.
    EXPECT_EQ(TempFolder::ReadFile(Prefs()),
              "{\n  \"Mid\": \"3\",\n  \"alpha\": \"2\",\n  \"zeta\": \"1\"\n}\n");
}

TEST_F(FilePreferenceStoreTest, InterruptedSaveLeavesThePreviousStoreReadable) {
    {
        FilePreferenceStore store(Prefs());
        store.SetString("level", "7");
        store.SetString("coins", "120");
        ASSERT_TRUE(store.Save());
    }
    {
        // The option makes Save give up once the temp file is written but before it takes the
        // store's name, as a crash at that moment would.
        FilePreferenceStore crashing(Prefs(), {.failBeforeRename = true});
        crashing.SetString("level", "8");
        crashing.DeleteKey("coins");
        LogCapture capture;
        EXPECT_FALSE(crashing.Save());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        // Together with the count above, this shows that the failed save logs one error and
        // nothing else.
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    // The complete new text is sitting in the temp file; the next run must not pick it up, and
    // clears it away.
    ASSERT_EQ(AtomicTempFiles(Prefs()).size(), 1u);
    // In place before the next store loads, so it shows that the leftover is cleared without a log
    // line.
    LogCapture capture;
    FilePreferenceStore next(Prefs());
    EXPECT_EQ(next.GetString("level"), "7");
    EXPECT_EQ(next.GetString("coins"), "120");
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_TRUE(AtomicTempFiles(Prefs()).empty());

    // Shows that the leftover does not stand in the way of a later save, and that a save which
    // succeeds leaves no temp file of its own.
    next.SetString("level", "9");
    ASSERT_TRUE(next.Save());
    EXPECT_TRUE(AtomicTempFiles(Prefs()).empty());
    EXPECT_EQ(FilePreferenceStore(Prefs()).GetString("level"), "9");
}

TEST_F(FilePreferenceStoreTest, BrokenFileIsOneErrorAndAnEmptyStore) {
    struct Case {
        const char* name;
        // A function rather than a text, because one case has to make a folder where the others
        // write a file.
        std::function<void(const std::filesystem::path&)> make;
        const char* mentions;
    };
    // The first three fail in the parser, so the message gives a byte position. The next two are
    // valid JSON whose root is no object, so the message names the type found. The last is not a
    // file at all.
    const Case cases[] = {
        {"truncated", [](const auto& p) { TempFolder::WriteFile(p, R"({"level": "7", "coi)"); }, "at byte"},
        {"empty", [](const auto& p) { TempFolder::WriteFile(p, ""); }, "at byte"},
        {"garbage", [](const auto& p) { TempFolder::WriteFile(p, "\xff\xfe not json"); }, "at byte"},
        {"array root", [](const auto& p) { TempFolder::WriteFile(p, R"(["level", "7"])"); }, "array"},
        {"string root", [](const auto& p) { TempFolder::WriteFile(p, R"("level")"); }, "string"},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "folder"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a file kept by an earlier case cannot push this one to a
        // numbered name.
        TempFolder temp;
        const auto path = temp / "prefs.json";
        c.make(path);
        // Read before the store is built, because loading moves a broken file away. The folder
        // case has no text and does not use this value.
        const std::string before = std::filesystem::is_regular_file(path) ? TempFolder::ReadFile(path) : "";
        LogCapture capture;
        FilePreferenceStore store(path);
        EXPECT_TRUE(store.All().empty()) << c.name;
        // Stops the test here if nothing was logged, since the next checks index the first entry.
        ASSERT_EQ(capture.Entries().size(), 1u) << c.name;
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error) << c.name;
        EXPECT_TRUE(capture.Contains(path.string())) << c.name << ": " << capture.Entries()[0].text;
        EXPECT_TRUE(capture.Contains(c.mentions)) << c.name << ": " << capture.Entries()[0].text;
        // A broken file is kept beside the store, byte for byte, and the line says where.
        if (std::string(c.name) != "folder") {
            EXPECT_TRUE(capture.Contains("kept as prefs.json.unreadable")) << c.name << ": " << capture.Entries()[0].text;
            EXPECT_EQ(TempFolder::ReadFile(temp / "prefs.json.unreadable"), before) << c.name;
            EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        }
    }
}

TEST_F(FilePreferenceStoreTest, OneFlippedByteKeepsTheOldStoreBesideTheFreshOne) {
    {
        FilePreferenceStore store(Prefs());
        store.SetString("snapshot", R"({"Level":5})");
        ASSERT_TRUE(store.Save());
    }
    std::string text = TempFolder::ReadFile(Prefs());
    // With '[' in front the text opens an array, where the colon after "snapshot" is not allowed,
    // so parsing fails although every other byte is intact.
    text[0] = '[';  // the object's opening brace
    TempFolder::WriteFile(Prefs(), text);
    const auto aside = _temp / "prefs.json.unreadable";
    {
        LogCapture capture;
        FilePreferenceStore broken(Prefs());
        EXPECT_TRUE(broken.All().empty());
        // The store that came up empty must still be usable: it takes a value and saves it under
        // the normal name, while the old text stays beside it.
        broken.SetString("snapshot", "new player");
        ASSERT_TRUE(broken.Save());
    }
    EXPECT_EQ(TempFolder::ReadFile(aside), text);
    EXPECT_EQ(FilePreferenceStore(Prefs()).GetString("snapshot"), "new player");

    // A second broken store does not replace the first one kept.
    TempFolder::WriteFile(Prefs(), "{");
    LogCapture capture;
    FilePreferenceStore again(Prefs());
    // The plain name is taken by the first broken file, so the second gets the suffix -2 and both
    // texts survive.
    EXPECT_TRUE(capture.Contains("kept as prefs.json.unreadable-2"));
    EXPECT_EQ(TempFolder::ReadFile(aside), text);
    EXPECT_EQ(TempFolder::ReadFile(_temp / "prefs.json.unreadable-2"), "{");
}

TEST_F(FilePreferenceStoreTest, ALinkAtTheOldTempNameIsNeverWrittenThrough) {
    const auto victim = _temp / "victim.txt";
    // The link's target has text of its own, so a write through the link would show up as changed
    // contents.
    TempFolder::WriteFile(victim, "precious");
    std::filesystem::create_symlink(victim, _temp / "prefs.json.tmp");
    FilePreferenceStore store(Prefs());
    // Left by an older run, so removed at start-up; the link goes, its target stays.
    EXPECT_FALSE(std::filesystem::is_symlink(_temp / "prefs.json.tmp"));
    // Put back once the constructor is done, so this time it is Save that meets the link.
    std::filesystem::create_symlink(victim, _temp / "prefs.json.tmp");
    store.SetString("level", "3");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TempFolder::ReadFile(victim), "precious");
    EXPECT_EQ(FilePreferenceStore(Prefs()).GetString("level"), "3");
}

TEST_F(FilePreferenceStoreTest, NonRegularFilesAreRefusedWithOneLine) {
    const auto fifo = _temp / "prefs.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Neither would ever finish reading: the FIFO blocks, the device never ends.
    for (const std::filesystem::path& path : {fifo, std::filesystem::path("/dev/zero")}) {
        LogCapture capture;
        FilePreferenceStore store(path);
        EXPECT_TRUE(store.All().empty()) << path;
        ASSERT_EQ(capture.Entries().size(), 1u) << path;
        EXPECT_TRUE(capture.Contains(path.string() + ": not a regular file")) << capture.Entries()[0].text;
    }
    // A FIFO is left where it is, unlike a broken regular file, which is moved aside.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(FilePreferenceStoreTest, NonStringValuesAreSkippedWithOneWarningEach) {
    // Six keys and one string among them: the number, array, boolean, null and object account for
    // the five warnings.
    TempFolder::WriteFile(Prefs(), R"({"level": 7, "name": "Ada", "flags": [1], "sound": true, "gone": null,
                                       "nested": {"a": "b"}})");
    LogCapture capture;
    FilePreferenceStore store(Prefs());

    EXPECT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 5u);
    EXPECT_EQ(capture.Entries().size(), 5u);
    // A warning names both the key and the JSON type found there, so a user can find the entry.
    EXPECT_TRUE(capture.Contains("'level' holds number"));
    EXPECT_TRUE(capture.Contains("'nested' holds object"));
}

TEST_F(FilePreferenceStoreTest, SaveCreatesMissingFolders) {
    // Two levels are missing, and one has a space in its name.
    const auto path = _temp / "profile" / "slot 1" / "prefs.json";
    FilePreferenceStore store(path);
    store.SetString("music", "off");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FilePreferenceStore(path).GetString("music"), "off");
}

TEST_F(FilePreferenceStoreTest, DeleteAllThenSaveWritesAnEmptyObject) {
    FilePreferenceStore store(Prefs());
    store.SetString("a", "1");
    ASSERT_TRUE(store.Save());
    // Clearing counts as a change. If the next save took the store for unchanged, the file would
    // still hold "a".
    store.DeleteAll();
    ASSERT_TRUE(store.Save());

    const auto onDisk = ReadJsonFile(Prefs());
    ASSERT_TRUE(onDisk.has_value());
    // The root has to stay an object even with no keys, because a root of another type, such as an
    // array, is rejected on loading.
    EXPECT_EQ(*onDisk, Json::object());
    EXPECT_TRUE(FilePreferenceStore(Prefs()).All().empty());
}

// Every save replaces the file by a rename, so a new inode shows a write took place.
TEST_F(FilePreferenceStoreTest, AnUnchangedStoreIsNotWrittenAgainButAnyChangeOrALostFileIs) {
    // Gives the file's inode number, or 0 when stat fails. The new file exists beside the old one
    // until the rename, so the two cannot share a number.
    const auto inode = [this] {
        struct stat info {};
        return ::stat(Prefs().c_str(), &info) == 0 ? info.st_ino : 0;
    };
    FilePreferenceStore store(Prefs());
    store.SetString("snapshot", "{}");
    ASSERT_TRUE(store.Save());
    const auto first = inode();
    // Rules out the failure value; otherwise two failed lookups would compare equal and pass for
    // an unchanged file.
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(store.Save());
    store.SetString("snapshot", "{}");  // the same text again
    ASSERT_TRUE(store.Save());
    // Covers both quiet saves: one with no call in between, and one after setting a value to the
    // text it already had.
    EXPECT_EQ(inode(), first);

    store.SetString("snapshot", "{\"Level\":2}");
    ASSERT_TRUE(store.Save());
    const auto changed = inode();
    EXPECT_NE(changed, first);
    EXPECT_EQ(FilePreferenceStore(Prefs()).GetString("snapshot"), "{\"Level\":2}");

    // The values have not changed since the last save, so Save has to notice that the file itself
    // is gone.
    std::filesystem::remove(Prefs());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FilePreferenceStore(Prefs()).GetString("snapshot"), "{\"Level\":2}");
}

TEST_F(FilePreferenceStoreTest, AStoreLoadedFromItsOwnFileDoesNotRewriteItUntilSomethingChanges) {
    const auto inode = [this] {
        struct stat info {};
        return ::stat(Prefs().c_str(), &info) == 0 ? info.st_ino : 0;
    };
    {
        FilePreferenceStore first(Prefs());
        first.SetString("snapshot", "{\"Level\":2}");
        ASSERT_TRUE(first.Save());
    }
    const auto saved = inode();
    FilePreferenceStore store(Prefs());
    // Nothing was set since loading, so what was read from the file counts as already saved.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inode(), saved);
    store.SetString("snapshot", "{\"Level\":3}");
    ASSERT_TRUE(store.Save());
    EXPECT_NE(inode(), saved);

    // The same values in another layout (written by hand, say) are rewritten in the store's own.
    std::ofstream(Prefs()) << "{ \"snapshot\" : \"{\\\"Level\\\":3}\" }";
    // The stream rewrote the file in place rather than by a rename, so the number is taken again
    // as the base for the last check.
    const auto handWritten = inode();
    FilePreferenceStore reread(Prefs());
    // The values match and just the spacing differs, so the rewrite below must come from comparing
    // the file's text, not its values.
    ASSERT_EQ(reread.GetString("snapshot"), "{\"Level\":3}");
    ASSERT_TRUE(reread.Save());
    EXPECT_NE(inode(), handWritten);
}

TEST_F(FilePreferenceStoreTest, ADeferredSaveReachesTheFileWithTheNextSaveOrItsOwnFlush) {
    // Loads a separate store for each question, so the answer comes from the disk and not from the
    // store under test.
    const auto onFile = [this](const char* key) { return FilePreferenceStore(Prefs()).GetString(key); };
    {
        // No save comes: the flush writes what was held back, not what changed after it.
        FilePreferenceStore store(Prefs());
        store.SetString("snapshot", "returning");
        // Holds the values as they are at this moment, in memory; the file appears with the flush.
        store.DeferSave();
        EXPECT_FALSE(std::filesystem::exists(Prefs()));
        store.SetString("unsaved", "x");
        ASSERT_TRUE(store.FlushDeferred());
        EXPECT_EQ(onFile("snapshot"), "returning");
        EXPECT_EQ(onFile("unsaved"), std::nullopt);
    }
    {
        // A save comes: it carries everything, and a later flush must not put older text back.
        FilePreferenceStore store(Prefs());
        store.SetString("snapshot", "held");
        store.DeferSave();
        store.SetString("snapshot", "saved");
        ASSERT_TRUE(store.Save());
        store.SetString("snapshot", "after");
        // The save has already covered the held text, so nothing is left to write and the flush
        // still reports success.
        ASSERT_TRUE(store.FlushDeferred());
        // The value tells the outcomes apart: "held" would mean the flush put old text back, and
        // "after" that it wrote a change nobody saved.
        EXPECT_EQ(onFile("snapshot"), "saved");
    }
}

TEST_F(FilePreferenceStoreTest, ADeferredSaveThatCannotBeWrittenIsKeptForAnotherTry) {
    // A plain file occupies the name the store needs for its folder, so the folder cannot be
    // created and writing fails.
    TempFolder::WriteFile(_temp / "taken", "a file where the folder should be");
    FilePreferenceStore store(_temp / "taken" / "prefs.json");
    store.SetString("snapshot", "returning");
    store.DeferSave();
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    // Neither the failed save nor this failed flush may drop the held text, because the flush
    // below has to write it.
    EXPECT_FALSE(store.FlushDeferred());
    // With the obstacle gone, the same flush can create the folder and write the file.
    std::filesystem::remove(_temp / "taken");
    ASSERT_TRUE(store.FlushDeferred());
    EXPECT_EQ(FilePreferenceStore(_temp / "taken" / "prefs.json").GetString("snapshot"), "returning");
}

TEST_F(FilePreferenceStoreTest, FailedSaveReturnsFalseKeepsValuesAndLogsOnce) {
    TempFolder::WriteFile(_temp / "taken", "a file where the folder should be");
    FilePreferenceStore store(_temp / "taken" / "prefs.json");
    store.SetString("a", "1");

    // Starts after the store has loaded, so the single line counted here comes from Save.
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(store.GetString("a"), "1");
}

TEST_F(FilePreferenceStoreTest, InvalidUtf8IsReplacedInsteadOfFailingTheSave) {
    FilePreferenceStore store(Prefs());
    // The byte 0xFF cannot occur in UTF-8, so this value has no direct form in JSON text.
    store.SetString("bad", "ok\xff");
    store.SetString("good", "kept");
    LogCapture capture;
    ASSERT_TRUE(store.Save());
    FilePreferenceStore reloaded(Prefs());
    EXPECT_EQ(reloaded.GetString("good"), "kept");
    // EF BF BD is U+FFFD, the replacement character: the one bad byte becomes three, and the "ok"
    // before it is kept.
    EXPECT_EQ(reloaded.GetString("bad"), "ok\xEF\xBF\xBD");
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace fl
