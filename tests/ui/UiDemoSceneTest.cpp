#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"
#include "ui/PageView.h"
#include "ui/PanelBaseManager.h"
#include "ui/PopDialogManager.h"
#include "ui/UiDemoScene.h"
#include "support/ScriptedPointer.h"
#include "support/TestEngine.h"

using namespace swish;

// The demo screen is what the next screens are built from: it must come up, answer taps and draw.
TEST(UiDemoScene, OpensDialogsSwitchesPagesAndDraws) {
    AudioDevice::SetSilent(true);
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    RegisterUiDemoScene();
    t.engine.LoadScene("ui-demo");
    t.Step(30);
    ASSERT_NE(PopDialogManager::share, nullptr);
    EXPECT_GT(FrameUiDrawList().batches.size(), 10u);

    pointer.Tap({169, 676});  // "Text dialog"
    t.Step(10);
    EXPECT_TRUE(PopDialogManager::share->HasDialog());
    EXPECT_TRUE(UiSystem::IsPointerOverUi({320, 200}));  // the dim layer covers the screen
    pointer.Queue("0 back\n");
    t.Step(3);
    EXPECT_FALSE(PopDialogManager::share->HasDialog());

    pointer.Tap({320, 78});  // the "Courts" tab
    t.Step(30);
    auto* menu = t.engine.FindObjectOfType<PanelBaseManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->current(), nullptr);
    EXPECT_EQ(menu->current()->gameObject()->name, "Courts");
    pointer.Drag({500, 480}, {150, 480}, 6);
    t.Step(60);
    EXPECT_EQ(t.engine.FindObjectOfType<PageView>()->currentPageIndex, 1);
    AudioDevice::SetSilent(false);
}
