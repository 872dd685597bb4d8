/*
 * Exercises a score pop-up built by hand on a canvas: one half sets its texts and colours, the
 * other plays its animation. MakePopUp wires the two text components and fills the colour lists,
 * and the tests then read the results straight from those texts. The colour lists are indexed by
 * the numeric value of the goal type, so their order has to follow that enum. The animation test
 * drives the same pop-up only by switching its root on and off and letting engine time run.
 */
#include <gtest/gtest.h>

#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "shooting/PlusScoreText.h"
#include "shooting/ScoreAnimate.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// These three and the three below are all different, so a colour taken from the wrong list or the
// wrong index fails the comparison.
const glm::vec4 kColours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
const glm::vec4 kDescColours[] = {{1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

struct PopUp {
    GameObject* root;
    PlusScoreText* plus;
};

PopUp MakePopUp() {
    Canvas* canvas = Canvas::Create("hud");
    auto* go = GameObject::Create("Pop", canvas->transform());
    auto* plus = go->AddComponent<PlusScoreText>();
    plus->_scoreText = GameObject::Create("Score", go->transform())->AddComponent<Text>();
    plus->_descText = GameObject::Create("Desc", go->transform())->AddComponent<Text>();
    plus->_colors.assign(std::begin(kColours), std::end(kColours));
    plus->_descColors.assign(std::begin(kDescColours), std::end(kDescColours));
    return {go, plus};
}

TEST(PlusScoreText, ShowsPointsAndHowTheGoalWasScoredInItsColours) {
    test::TestEngine t;
    Localization::Load("en");
    PopUp p = MakePopUp();
    const struct {
        int score;
        GoalType type;
        const char* text;
        const char* desc;
    } cases[] = {
        {4, GoalType::HITBOARD, "+4 pts!", "Text/Universal/BANK SHOT!"},
        {3, GoalType::PERFECT, "+3 pts!", "Text/Universal/CLEAR SHOT!"},
        {2, GoalType::NORMAL, "+2 pts!", ""},
    };
    for (const auto& c : cases) {
        p.plus->SetScore(c.score, c.type);
        const int k = static_cast<int>(c.type);
        EXPECT_EQ(p.plus->_scoreText->text, c.text);
        EXPECT_EQ(p.plus->_scoreText->color, kColours[k]);
        // The empty description of a NORMAL goal is compared as it is, without going through the
        // localization lookup.
        EXPECT_EQ(p.plus->_descText->text, *c.desc ? Localization::Text(c.desc) : "");
        EXPECT_EQ(p.plus->_descText->color, kDescColours[k]);
    }
    EXPECT_EQ(Localization::Text("Text/Universal/BANK SHOT!"), "BANK SHOT!");

    // This overload takes the text ready-made and a colour index in place of a goal type.
    p.plus->SetScore("x2", 2);
    EXPECT_EQ(p.plus->_scoreText->text, "x2");
    EXPECT_EQ(p.plus->_scoreText->color, kColours[2]);
    p.plus->SetDesc("FIRE", 0);
    EXPECT_EQ(p.plus->_descText->text, "FIRE");
    EXPECT_EQ(p.plus->_descText->color, kDescColours[0]);  // as the last goal left it
}

TEST(ScoreAnimate, EachShowingReplaysFromTheSameStartAndHidesAtTheEnd) {
    test::TestEngine t;
    PopUp p = MakePopUp();
    p.root->transform()->localPosition = {0.0f, 170.0f, 0.0f};
    auto* anim = p.root->AddComponent<ScoreAnimate>();
    // Switched off first, so that SetActive(true) in round 0 is a real change from hidden to
    // shown, as it is in round 1.
    p.root->SetActive(false);

    for (int round = 0; round < 2; ++round) {
        p.root->SetActive(true);
        EXPECT_FLOAT_EQ(p.root->transform()->localPosition.y, 170.0f) << round;
        t.RunFor(anim->duration * 0.5);
        EXPECT_GT(p.root->transform()->localPosition.y, 170.0f) << round;  // rising
        // Shown again mid-way: starts over.
        if (round == 0) {
            p.root->SetActive(false);
            p.root->SetActive(true);
            EXPECT_FLOAT_EQ(p.root->transform()->localPosition.y, 170.0f);
        }
        // Longer than one full duration, so the showing has ended whether it was restarted just
        // above (round 0) or was already half played (round 1).
        t.RunFor(anim->duration + 0.1);
        EXPECT_FALSE(p.root->activeSelf()) << round;
    }
    EXPECT_NEAR(p.plus->_scoreText->color.a, 0.0f, 1e-4f);  // faded out at the end
    // The fade left alpha near 0, so a new showing has to restore it or the text would stay
    // invisible.
    p.root->SetActive(true);
    EXPECT_FLOAT_EQ(p.plus->_scoreText->color.a, 1.0f);
}

}  // namespace
}  // namespace swish
