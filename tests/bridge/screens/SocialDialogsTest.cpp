/*
 * Drives the friends' ranking and the rating dialog by opening them from their template paths and
 * tapping controls found by name. Ranking data arrives either as the native layer's score message
 * or straight into the sdk's rank list. In both ranking tests the data is in place before the
 * ranking layer is shown, and the rows are read from the layer afterwards. The rating test follows
 * the offer, the close and the rated flag instead.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "bridge/SocialDialogs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/UserData.h"
#include "support/EconomyWorld.h"
#include "support/LocalHttpServer.h"

using namespace swish;
using test::EconomyWorld;

namespace {

struct SocialWorld : EconomyWorld {
    SocialWorld() { SocialDialogs::RegisterTemplates(); }
    GameObject* Open(const char* path) {
        GameObject* d = pop->Pop(path);
        // Gives the new dialog 0.3 s of engine time before a caller taps in it.
        engine().RunFor(0.3);
        return d;
    }
    // The friends' answer as the native layer sends it.
    void Friends(const std::vector<std::pair<std::string, int>>& scores) {
        // One friend {"Ann", 120} becomes
        // [{"data":[{"user":{"id":"f0","name":"Ann"},"score":120}]}]. Names are pasted in
        // unescaped, so they must hold no quote or backslash.
        std::string data;
        for (std::size_t i = 0; i < scores.size(); ++i)
            data += std::string(i ? "," : "") + R"({"user":{"id":"f)" + std::to_string(i) + R"(","name":")" +
                    scores[i].first + R"("},"score":)" + std::to_string(scores[i].second) + "}";
        sdk->OnMessageFacebookGetScore(R"([{"data":[)" + data + "]}]");
    }
};

}  // namespace

TEST(SocialDialogs, TheRankingListsFriendsHighestFirstWithMedalsForTheFirstThree) {
    SocialWorld w;
    GameObject* d = w.Open(FacebookDialog::k_Template);
    ASSERT_NE(d, nullptr);
    auto* dialog = d->GetComponent<FacebookDialog>();
    // With no friends' answer the ranking says so.
    w.Tap(EconomyWorld::FindUnder(d, "Rank"));
    ASSERT_TRUE(dialog->facebookRankingLayer->gameObject()->activeInHierarchy());
    EXPECT_TRUE(dialog->facebookRankingLayer->items.empty());
    EXPECT_TRUE(dialog->facebookRankingLayer->emptyText->activeSelf());
    w.Tap(EconomyWorld::FindUnder(dialog->facebookRankingLayer->gameObject(), "Back"));
    EXPECT_FALSE(dialog->facebookRankingLayer->gameObject()->activeInHierarchy());

    // The scores are deliberately unsorted, so the order checked below (900, 300, 120, 40, 10) can
    // only come from sorting.
    w.Friends({{"Ann", 120}, {"Bo", 900}, {"Cy", 40}, {"Di", 300}, {"Ed", 10}});
    w.Tap(EconomyWorld::FindUnder(d, "Rank"));
    const auto& items = dialog->facebookRankingLayer->items;
    ASSERT_EQ(items.size(), 5u);
    const char* order[] = {"Bo", "Di", "Ann", "Cy", "Ed"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->nameText->text, order[i]);
        EXPECT_EQ(items[i]->rankingText->text, std::to_string(i + 1));
        EXPECT_EQ(items[i]->rankImage->gameObject()->activeSelf(), i < 3) << i;
    }
    EXPECT_EQ(items[0]->scoreText->text, "900");
    // Back is pressed with the ranking layer still open, and that one press must close the whole
    // dialog.
    w.Back();
    w.Step(2);
    EXPECT_TRUE(w.Dialogs().empty());
}

TEST(SocialDialogs, AFriendsPictureReplacesTheHeadAndAFailedOneLeavesIt) {
    SocialWorld w;
    unsigned char pixels[4] = {255, 0, 0, 255};
    std::string png;
    // Encodes one red pixel in memory. The callback appends, so the result is right however many
    // pieces the encoder hands over.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &png, 1, 1, 4, pixels, 4);
    test::LocalHttpServer http;
    http.server.Get("/ann.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    http.Start();
    GameObject* d = w.Open(FacebookDialog::k_Template);
    FacebookRankLayer* layer = d->GetComponent<FacebookDialog>()->facebookRankingLayer;
    // Taken by reference so that the assignment fills the sdk's own list, before activating the
    // layer builds the rows.
    auto& list = w.sdk->GetFacebookRankList();
    list = {{"1", "Ann", 50, http.Url("/ann.png")}, {"2", "Bo", 20, http.Url("/missing.png")}};
    layer->gameObject()->SetActive(true);
    // The picture comes over HTTP, so its frame is not known: step until it is there, 300 steps at
    // most. Row 0 is Ann, whose 50 beats Bo's 20.
    for (int i = 0; i < 300 && !layer->items[0]->hasPicture(); ++i) w.Step();
    EXPECT_TRUE(layer->items[0]->hasPicture());
    EXPECT_TRUE(static_cast<bool>(layer->items[0]->headImage->sprite));
    // The server has no route for Bo's picture; half a second more lets that request fail before
    // his row is checked.
    w.engine().RunFor(0.5);
    EXPECT_FALSE(layer->items[1]->hasPicture());
    EXPECT_FALSE(static_cast<bool>(layer->items[1]->headImage->sprite));
}

TEST(SocialDialogs, RatingSetsTheFlagAndTheOfferIsMadeOnlyOnce) {
    SocialWorld w;
    EXPECT_TRUE(RateDialog::OfferOnce());
    EXPECT_EQ(w.Dialogs(), std::vector<std::string>{"RateDialog"});
    w.engine().RunFor(0.3);
    w.Tap(EconomyWorld::FindUnder(EconomyWorld::Find("RateDialog"), "Close"));
    w.Step(2);
    EXPECT_TRUE(w.Dialogs().empty());
    EXPECT_FALSE(UserData::share->IsRate());
    // Closing left the rated flag unset, yet the second offer is refused: having offered is
    // remembered apart from having rated.
    EXPECT_FALSE(RateDialog::OfferOnce()) << "offered once";

    GameObject* d = w.Open(RateDialog::k_Template);
    w.Tap(EconomyWorld::FindUnder(d, "Rate"));
    EXPECT_TRUE(UserData::share->IsRate());
    w.Step(2);
    EXPECT_TRUE(w.Dialogs().empty());
}
