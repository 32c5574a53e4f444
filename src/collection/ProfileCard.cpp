/*
 * Fills and shows the player's profile card and looks after the consent form that goes with it.
 * bind collects the elements, start hooks follow into every frame, and show copies the stored
 * values to the card. While the card is up and the form closed, follow calls show each frame, so
 * code that changes the store has nothing to call here. Both skirmers and box_opening may be null;
 * their parts are then left out or count as 0.
 */
#include "collection/ProfileCard.hpp"

#include <string>

#include "boxes/box_opening.hpp"
#include "collection/skirmers.hpp"
#include "core/profile.hpp"
#include "core/roster.hpp"

namespace arena {

namespace {

// The stored consent value that counts as a yes; any other stored value reads as declined, and a
// missing key as not asked.
constexpr std::int32_t accepted = 2;
constexpr Color accepted_colour{0.45f, 0.9f, 0.5f, 1};
constexpr Color declined_colour{1, 0.6f, 0.5f, 1};
constexpr Color not_asked_colour{0.8f, 0.82f, 0.92f, 1};

}  // namespace

void ProfileCard::bind() {
  root_ = &element("profile_card");
  Element& card = root_->at("card");
  nickname_ = &card.at("nickname");
  portrait_ = &card.at("character/portrait");
  character_ = &card.at("character/name");
  character_cups_ = &card.at("character/cups/value");
  total_cups_ = &card.at("total/value");
  owned_ = &card.at("owned/value");
  consent_ = &card.at("consent/value");
  card.at("back");
  card.at("consent_button");
  words_ = &root_->at("words");
  form_ = &element("nickname_scene");
  form_back_ = &form_->at("card/back_button");
  form_name_ = &form_->at("card/name_input");
}

void ProfileCard::register_operations(Registry& registry) {
  registry.add("ProfileCard.open", [this](const OperationArg&) { open(); });
  registry.add("ProfileCard.back", [this](const OperationArg&) { back(); });
  registry.add("ProfileCard.consent_back", [this](const OperationArg&) { consent_back(); });
}

void ProfileCard::start() {
  // The callback captures this, so the controller has to live as long as the clock may call it.
  clock().on_frame([this] { follow(); });
}

void ProfileCard::open() {
  show();
  root_->set_active(true);
}

void ProfileCard::back() { root_->set_active(false); }

void ProfileCard::consent_back() {
  // What was typed and neither accepted nor declined is dropped.
  form_name_->set_text(store().get_text(keys::nickname));
  form_->set_active(false);
  // Refreshes a card under the form at once instead of on the next frame.
  follow();
}

void ProfileCard::follow() {
  const bool form_open = form_->active();
  // A choice once made may be left as it is; the first one may not.
  if (form_open) form_back_->set_active(store().has(keys::agree));
  // Whatever the form stored shows once it closes; unchanged values draw nothing new.
  if (root_->active() && !form_open) show();
}

void ProfileCard::show() {
  const Store& s = store();
  nickname_->set_text(s.get_text(keys::nickname));
  const std::string chosen = chosen_character(s);
  if (skirmers != nullptr) {
    // Taken from the main menu's corner, so the card shows the same skin as the menu.
    portrait_->set_picture(skirmers->choosen_skirmer_img->picture());
    character_->set_text(skirmers->labels.name_name[static_cast<std::size_t>(index_of(chosen))]);
  }
  character_cups_->set_text(std::to_string(s.get_int(keys::trophies(chosen))));
  total_cups_->set_text(std::to_string(s.get_int(keys::cups)));
  const std::int32_t owned = box_opening != nullptr ? box_opening->counter_of_open : 0;
  owned_->set_text(std::to_string(owned) + "/" + std::to_string(roster_size));
  // Each of these names is also a child of the words element, so a new state needs a child there
  // and a colour below.
  const char* state = !s.has(keys::agree) ? "not_asked" : s.get_int(keys::agree) == accepted ? "accepted" : "declined";
  consent_->set_text(words_->at(state).text());
  consent_->set_text_color(!s.has(keys::agree) ? not_asked_colour
                           : s.get_int(keys::agree) == accepted ? accepted_colour
                                                                : declined_colour);
}

}  // namespace arena
