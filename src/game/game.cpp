/*
 * Assembles the game and passes each press and frame through it. The constructor loads the
 * screens, wires the controllers to each other, binds them to their elements and checks the
 * buttons' operations; start then runs the controllers' starts once. A press looks up the button's
 * operation in the registry and calls it, or leaves it to the confirmation. After a press and in
 * each frame, prices, counters and badges are brought in line with the store, so the operations
 * need not notify them.
 */
#include "game/game.hpp"

#include <stdexcept>

#include "engine/screens.hpp"

namespace arena {

namespace {

// Runs in the constructor's initializer list, so an unreadable file stops construction before any
// screen is loaded.
Settings read_settings(const Assets& assets) {
  const auto text = assets.read("settings.json");
  if (!text) throw std::runtime_error(assets.where() + ": settings.json cannot be read");
  return Settings::parse(*text, "settings.json");
}

}  // namespace

// Members are built in the order of their declaration, so the tree, clock and settings exist
// before the context that is given them, and the controllers exist before this body runs. Moving
// those members in the class would break this.
Game::Game(const Platform& platform)
    : settings_(read_settings(platform.assets)), ctx_{platform, clock_, tree_, settings_} {
  // First in the body, because the bindings below look for elements in the loaded tree.
  load_screens(tree_, platform.assets);
  ctx_.hints.bind(tree_);
  badges_.bind(tree_);
  ctx_.flights.bind(tree_);
  ctx_.counters.fly_with(ctx_.flights);
  // Read before any start: the reminders and the motion follow them from the first frame.
  ctx_.preferences = platform.preferences.load();
  tree_.set_still(ctx_.preferences.reduce_motion);
  input_ = std::make_unique<Input>(tree_, [this](Element& e) { return press(e); });
  // Only addresses of members are stored here, so wiring can come before bind, and bind may
  // already rely on it.
  wire();
  for (Controller* c : controllers()) c->bind();
  for (Controller* c : controllers()) c->register_operations(registry_);
  // Every button in the designs must call an operation that exists.
  std::vector<const Element*> todo;
  // Walks the whole tree with its own stack, after all registrations. An unknown operation thus
  // fails at construction instead of at the player's first tap; elements without an operation
  // pass.
  for (const auto& r : tree_.roots()) todo.push_back(r.get());
  while (!todo.empty()) {
    const Element* e = todo.back();
    todo.pop_back();
    const auto& op = e->binding().operation;
    if (!op.empty() && !registry_.has(op))
      throw ScreenFileError(e->path() + ": the button calls \"" + op + "\", which no controller has");
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
}

Game::~Game() = default;

// Binding, registration and start all walk this list in this order, so a controller left out would
// get none of the three. Localization stands first, so its words are in place when the other
// starts run.
std::vector<Controller*> Game::controllers() {
  return {&Localization, &gdpr_translate, &SkirmersUpgradeSkins, &MainScenePossitions, &box_opening,
          &box_mooving,  &rate_game,      &skirmers,             &play,                &TrothyRoad,
          &SkirmPass,    &TrophyRoadOptimization, &SkirmPassOptimization, &Shop, &Leaderboard,
          &Notification, &Quests,         &SettingsMenu,         &ads,                  &check_connection, &messages,
          &OddsScreen,   &HistoryScreen, &Confirm, &ProfileCard};
}

void Game::wire() {
  // Controllers reach each other through plain references set here, once.
  box_opening.rate = &rate_game;
  OddsScreen.boxes = &box_opening;
  OddsScreen.history = &HistoryScreen;
  HistoryScreen.boxes = &box_opening;
  box_opening.play = &play;
  box_opening.ads = &ads;
  box_opening.connect = &check_connection;
  box_opening.TrothyRoad = &TrothyRoad;
  rate_game.play = &play;
  skirmers.connect = &check_connection;
  skirmers.skins = &SkirmersUpgradeSkins;
  skirmers.ads = &ads;
  skirmers.mainScenePossitions = &MainScenePossitions;
  Localization.labels = &skirmers.labels;
  box_opening.labels = &skirmers.labels;
  // These are addresses of strings and flags of wording owned by other controllers; Localization
  // writes the translated words through them at its start.
  Localization.skirmers_upgrade = &skirmers.all_skirmers_upgrade;
  Localization.box_upgrade = &box_opening.all_skirmers_upgrade;
  Localization.coins_word = &box_opening.coins_text_localization;
  Localization.gems_word = &box_opening.gems_text_localization;
  Localization.max_level_word = &skirmers.max_level_word;
  Localization.win_translate = &play.win_translate;
  Localization.lose_translate = &play.lose_translate;
  play.box_opening = &box_opening;
  play.SkirmPass = &SkirmPass;
  play.TrothyRoad = &TrothyRoad;
  play.connect = &check_connection;
  play.ads = &ads;
  // Shop uses these two pointers without a null check, so they must be set before its screen
  // opens.
  Shop.ads = &ads;
  Shop.Box_Opening = &box_opening;
  Leaderboard.connect = &check_connection;
  Quests.Box_Opening = &box_opening;
  TrothyRoad.box_opening = &box_opening;
  SkirmPass.box_opening = &box_opening;
  ads.Leaderboard = &Leaderboard;
  ads.connect = &check_connection;
  ads.skirmers = &skirmers;
  ads.shop = &Shop;
  ads.box_opening = &box_opening;
  check_connection.ads = &ads;
  SettingsMenu.notification = &Notification;
  SettingsMenu.leaderboard = &Leaderboard;
  box_opening.confirm = &Confirm;
  SkirmPass.confirm = &Confirm;
  skirmers.road = &TrothyRoad;
  skirmers.pass = &SkirmPass;
  ProfileCard.box_opening = &box_opening;
  ProfileCard.skirmers = &skirmers;
}

void Game::start() {
  if (started_) return;
  started_ = true;
  for (Controller* c : controllers()) c->start();
  // Brings the displays up to the loaded amounts before the first frame; the 0 means that no time
  // has passed.
  ctx_.prices.follow(ctx_.store());
  ctx_.counters.follow(ctx_.store(), 0);
  badges_.follow();
  follow_music();
}

void Game::follow_music() {
  const bool busy = box_opening.box_scene->active() || play.play_scene->active() || play.wait_scene->active();
  const Music now = busy ? Music::none : Music::menus;
  // The platform is called only on a change. music_ begins as none, so the first call starts the
  // menu loop unless a box or battle scene is active.
  if (now == music_) return;
  music_ = now;
  ctx_.platform.audio.music(now);
}

bool Game::press(Element& button) {
  // Before start nothing can be pressed, so no operation runs on a controller that has not
  // started.
  if (!started_ || !can_press(button)) return false;
  const Binding& b = button.binding();
  if (b.operation.empty()) return false;
  OperationArg arg;
  switch (b.arg) {
    case Binding::Arg::none: break;
    case Binding::Arg::self: arg = &button; break;
    case Binding::Arg::number: arg = b.number; break;
    case Binding::Arg::text: arg = b.text; break;
  }
  // Cleared for each press, so the sound chosen below reflects this operation and not an earlier
  // refusal. If Confirm holds the press, the registry call after || is skipped; its lambda owns
  // copies of the operation and argument because it may run after this function returns.
  ctx_.refused = false;
  ctx_.hints.pressing(&button);
  ctx_.flights.pressing(button);
  // A press that spends gems may be held by the confirmation, to run on its CONFIRM.
  const bool called = Confirm.holds(button, [this, op = b.operation, arg] { registry_.call(op, arg); }) ||
                      registry_.call(b.operation, arg);
  ctx_.hints.pressing(nullptr);
  // Heard after the operation, which may have turned the press down.
  if (called) ctx_.platform.audio.play(ctx_.refused ? Sound::refused : Sound::press);
  // What the press paid or priced shows before anything is drawn.
  ctx_.prices.follow(ctx_.store());
  ctx_.counters.follow(ctx_.store(), 0);
  badges_.follow();
  // Also true for a press that the confirmation is holding.
  return called;
}

void Game::frame(double dt) {
  // Time and input come first and the followers after them, so what the input changes in the store
  // shows in the same frame.
  clock_.advance(dt);
  tree_.advance_animations(static_cast<float>(dt));
  input_->frame();
  ctx_.prices.follow(ctx_.store());
  // Unlike the calls in start and press, this one passes the elapsed time and the audio.
  ctx_.counters.follow(ctx_.store(), dt, &ctx_.platform.audio);
  ctx_.flights.follow(dt);
  ctx_.hints.follow(dt);
  badges_.follow();
  follow_music();
}

}  // namespace arena
