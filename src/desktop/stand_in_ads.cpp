#include "desktop/stand_in_ads.hpp"

#include <cmath>

#include "engine/screens.hpp"

namespace arena::desktop {

namespace {

// The overlay, in the same form as the game's screen files; it belongs to the program,
// not to the game, so it is not shipped with the game's screens.
constexpr const char* overlay_design = R"({
  "root": {
    "name": "advert", "kind": "panel", "rect": [0, 0, 1920, 1080], "active": false,
    "style": {"fill": [0.03, 0.03, 0.05, 0.97], "modal": true},
    "children": [
      {"name": "badge", "kind": "panel", "rect": [40, 36, 230, 76], "style": {"fill": [1, 0.82, 0.25], "radius": 38},
       "children": [{"name": "label", "kind": "text", "rect": [0, 0, 230, 76], "text": "ADVERT", "text_color": [0.09, 0.11, 0.2],
                     "style": {"font_size": 42, "bold": true}}]},
      {"name": "kind", "kind": "text", "rect": [300, 36, 900, 76], "text": "", "style": {"font_size": 42, "align": "left"}},
      {"name": "close", "kind": "button", "tag": "back", "on_press": "advert.close", "rect": [1610, 30, 270, 92], "style": {"fill": [0.22, 0.26, 0.42], "radius": 46},
       "children": [{"name": "label", "kind": "text", "rect": [0, 0, 270, 92], "text": "CLOSE", "style": {"font_size": 46, "bold": true}}]},
      {"name": "screen", "kind": "panel", "rect": [260, 170, 1400, 640],
       "style": {"fill": [0.12, 0.14, 0.26], "radius": 24, "outline": [1, 0.82, 0.25]},
       "children": [
         {"name": "title", "kind": "text", "rect": [60, 50, 1280, 100], "text": "YOUR ADVERT HERE", "text_color": [1, 0.82, 0.25],
          "style": {"font_size": 76, "bold": true}},
         {"name": "message", "kind": "text", "rect": [60, 170, 1280, 120],
          "text": "A desktop has no ad network: this stands in for the advert a phone would show.",
          "style": {"font_size": 40, "wrap": true}},
         {"name": "countdown", "kind": "text", "rect": [450, 310, 500, 280], "text": "", "style": {"font_size": 230, "bold": true}}
       ]},
      {"name": "progress", "kind": "slider", "rect": [260, 850, 1400, 36], "min": 0, "max": 1, "value": 0,
       "style": {"bar": [1, 0.82, 0.25], "track": [0.2, 0.22, 0.34], "radius": 18}},
      {"name": "status", "kind": "text", "rect": [160, 915, 1600, 80], "text": "", "style": {"font_size": 40}}
    ]
  }
})";

int seconds_left(double left) { return static_cast<int>(std::ceil(left - 1e-9)); }

}  // namespace

StandInAds::StandInAds(const Network& network) : network_(network) {}

void StandInAds::attach(SceneTree& tree) {
  root_ = &load_screen(tree, overlay_design, "the advert overlay");
  root_->set_layer(overlay_layer);
  kind_ = &root_->at("kind");
  countdown_ = &root_->at("screen/countdown");
  status_ = &root_->at("status");
  progress_ = &root_->at("progress");
  close_ = &root_->at("close");
  close_label_ = &close_->at("label");
}

void StandInAds::initialise(std::string_view app_key) {
  app_key_ = app_key;
  request(rewarded_);
}

// A loaded video stays available while an interstitial is on show: the game checks at
// moments that fall under an advert, and its video buttons must not go dead for them.
bool StandInAds::rewarded_available() const {
  return root_ != nullptr && rewarded_.loaded && network_.reachable();
}

bool StandInAds::interstitial_ready() const {
  return root_ != nullptr && interstitial_.loaded && showing_ == Showing::nothing && network_.reachable();
}

void StandInAds::load_interstitial() {
  ++interstitial_loads_;
  request(interstitial_);
}

void StandInAds::request(Load& load) {
  if (load.loaded || load.due) return;
  load.due = now_ + load_seconds;
}

void StandInAds::finish(Load& load) {
  load.due.reset();
  load.loaded = network_.reachable();
}

void StandInAds::show_rewarded() {
  if (!rewarded_available() || showing()) return;
  rewarded_.loaded = false;
  showing_ = Showing::rewarded;
  shown_for_ = 0;
  kind_->set_text("Rewarded video");
  root_->set_active(true);
  refresh();
}

void StandInAds::show_interstitial() {
  if (!interstitial_ready()) return;
  interstitial_.loaded = false;
  showing_ = Showing::interstitial;
  shown_for_ = 0;
  kind_->set_text("Full-screen advert");
  root_->set_active(true);
  refresh();
}

void StandInAds::tick(double dt) {
  if (dt > 0) now_ += dt;
  for (Load* load : {&rewarded_, &interstitial_})
    if (load->due && now_ >= *load->due - 1e-9) finish(*load);
  // A network keeps a rewarded video at hand: a failed load is tried again.
  if (showing_ == Showing::nothing) request(rewarded_);
  if (showing_ == Showing::nothing) return;
  shown_for_ += dt > 0 ? dt : 0;
  if (showing_ == Showing::rewarded && shown_for_ >= video_seconds - 1e-9) {
    end_show();
    if (reward_) reward_();  // after the overlay is gone, so the game's answer is what shows
    return;
  }
  refresh();
}

void StandInAds::refresh() {
  // The close button stays pressable while locked, so the back key never falls through
  // to the game beneath; it says how long is left instead.
  if (showing_ == Showing::rewarded) {
    countdown_->set_text(std::to_string(seconds_left(video_seconds - shown_for_)));
    progress_->set_value(static_cast<float>(shown_for_ / video_seconds));
    status_->set_text("Watch to the end for your reward. Closing now gives no reward.");
    close_label_->set_text("CLOSE");
  } else if (locked()) {
    const int left = seconds_left(interstitial_lock_seconds - shown_for_);
    countdown_->set_text(std::to_string(left));
    progress_->set_value(static_cast<float>(shown_for_ / interstitial_lock_seconds));
    status_->set_text("You can close this advert in a moment.");
    close_label_->set_text("WAIT " + std::to_string(left));
  } else {
    countdown_->set_text("");
    progress_->set_value(1);
    status_->set_text("Close the advert to go back to the game.");
    close_label_->set_text("CLOSE");
  }
}

bool StandInAds::locked() const {
  return showing_ == Showing::interstitial && shown_for_ < interstitial_lock_seconds - 1e-9;
}

bool StandInAds::showing() const { return showing_ != Showing::nothing; }

bool StandInAds::close() {
  if (!showing() || locked()) return false;
  end_show();  // a rewarded video closed before its end earns nothing
  return true;
}

void StandInAds::end_show() {
  showing_ = Showing::nothing;
  root_->set_active(false);
  request(rewarded_);
}

bool StandInAds::press(const Element& e) {
  if (root_ == nullptr) return false;
  for (const Element* p = &e; p != nullptr; p = p->parent())
    if (p == root_) {
      if (&e == close_) close();
      return true;
    }
  return false;
}

}  // namespace arena::desktop
