/*
 * Fills the challenge score page with a caption, a grouped score and tags that are each switched
 * by a flag of their own, skipping any element that is not set.
 */
#include "modes/single/ChallengeScorePage.h"

#include "modes/single/SingleScreenText.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace swish {

using single_screen::Grouped;

void ChallengeScorePage::Show(const std::string& caption, int score) {
    if (_captionText) _captionText->text = caption;
    if (_scoreText) _scoreText->text = Grouped(score);
}

void ChallengeScorePage::SetTags(bool success, bool fail, bool isNew) {
    if (_successTag) _successTag->SetActive(success);
    if (_failTag) _failTag->SetActive(fail);
    if (_newTag) _newTag->SetActive(isNew);
}

}  // namespace swish
