/*
 * Loads the shipped template catalogue and the test UI root through the real loaders and fails on
 * anything logged, so a problem that loading merely reports still breaks a test.
 */
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "content/Templates.h"
#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"
#include "ui/fx/UniversalFx.h"
#include "ui/widgets/MessageUI.h"
#include "ui/windows/TestWindows.h"  // the test UI root uses these window classes

namespace fl::test {
namespace {

using ShippedContentTest = EngineFixture;

TEST_F(ShippedContentTest, TheTemplateCatalogueLoadsWithoutAProblem) {
    // Cleared first so that Instance() cannot hand back a catalogue set earlier; cleared again at
    // the end so later tests do not inherit this one.
    Templates::SetInstance(nullptr);
    Templates& shipped = Templates::Instance();
    shipped.Initialize();  // as the project installer does
    // The streamed text is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_NE(shipped.GetTemplate<MessageUI>(), nullptr);
    EXPECT_NE(shipped.GetTemplate<UniversalFx>(), nullptr);
    Templates::SetInstance(nullptr);
}

TEST_F(ShippedContentTest, TheUIRootDocumentLoadsWithoutAProblem) {
    const auto path = ContentFolder::PathOf("ui/TestUIRoot.json");
    auto document = ReadJsonFile(path);
    ASSERT_TRUE(document.has_value());
    GameObject* root = LoadObject(*document, scene(), nullptr, {path.string(), {}});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

}  // namespace
}  // namespace fl::test
