/*
 * Keeps the tree of named elements, finds them by slash-separated path, and records changes so
 * that a reader can tell whether to draw again. A change to what an element draws goes through
 * touch(), which raises the revision shared by the whole tree and stamps the element with it. An
 * element that starts an animation enters the tree's running list, and advance_animations() works
 * from that list alone. Time passing within an animation does not raise the revision, so a reader
 * needs animating_in_view() beside it.
 */
#include "platform/ui.hpp"

#include <algorithm>
#include <atomic>

namespace arena {

Element::Element(std::string name, ElementKind kind) : name_(std::move(name)), kind_(kind) {}

namespace {
// The log is for reading what the game asked lately; an idle animation that repeats
// all session long must not grow it without end.
constexpr std::size_t animation_log_limit = 256;
}  // namespace

void Element::log_animation(AnimationCall call) {
  // Drops the older 128 entries in one go, so the rest are shifted once in 128 calls instead of on
  // each one.
  if (animation_log_.size() >= animation_log_limit)
    animation_log_.erase(animation_log_.begin(), animation_log_.begin() + animation_log_limit / 2);
  animation_log_.push_back(std::move(call));
}

Element& Element::add_child(std::unique_ptr<Element> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  // If this element has no tree yet, the child gets its tree later, when join() runs down from an
  // ancestor.
  if (tree_ != nullptr) children_.back()->join(tree_);
  touch();
  return *children_.back();
}

void Element::touch() {
  // Changes made before the element joins a tree leave no mark: there is no revision to raise.
  if (tree_ != nullptr) changed_ = ++tree_->revision_;
}

void Element::set_scroll(Vec2 s) {
  if (scroll_ == s) return;
  scroll_ = s;
  if (tree_ != nullptr) scrolled_ = ++tree_->revision_;
}

void Element::join(SceneTree* tree) {
  tree_ = tree;
  // play() may have been called before there was a tree; without listing it here, that animation
  // would not advance.
  list_if_playing();
  for (const auto& c : children_) c->join(tree);
}

void Element::list_if_playing() {
  // listed_ keeps the element on the list once, however often play() is called; a second entry
  // would advance it twice per frame.
  if (tree_ == nullptr || listed_ || playing_.empty()) return;
  tree_->animating_.push_back(this);
  listed_ = true;
}

std::string Element::path() const {
  if (parent_ == nullptr) return name_;
  return parent_->path() + "/" + name_;
}

Element* Element::child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Element* Element::find(std::string_view path) const {
  const Element* at = this;
  while (at != nullptr && !path.empty()) {
    const auto slash = path.find('/');
    at = at->child(path.substr(0, slash));
    // For "a/b" the first pass steps to child "a" and leaves "b"; the second finds no slash and
    // leaves an empty path, which ends the loop. An empty path from the start returns this
    // element.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Element*>(at);
}

Element& Element::at(std::string_view path) const {
  if (Element* e = find(path)) return *e;
  throw MissingElement("not found: \"" + std::string(path) + "\" under \"" + this->path() + "\"");
}

bool Element::active_in_tree() const {
  for (const Element* e = this; e != nullptr; e = e->parent_) {
    if (!e->active_) return false;
    // Distance counts only at the top of the chain; on an element with a parent it is ignored.
    if (e->parent_ == nullptr && !e->in_front()) return false;
  }
  return true;
}

void Element::set_min(float v) {
  const float was[] = {min_, max_, value_};
  min_ = v;
  // The other bound gives way, since std::clamp needs min <= max: with a range of 0 to 1,
  // set_min(3) makes min, max and value all 3.
  if (max_ < min_) max_ = min_;
  value_ = std::clamp(value_, min_, max_);
  if (was[0] != min_ || was[1] != max_ || was[2] != value_) touch();
}

void Element::set_max(float v) {
  const float was[] = {min_, max_, value_};
  max_ = v;
  if (min_ > max_) min_ = max_;
  value_ = std::clamp(value_, min_, max_);
  if (was[0] != min_ || was[1] != max_ || was[2] != value_) touch();
}

void Element::set_value(float v) { change(value_, std::clamp(v, min_, max_)); }

void Element::play(std::string_view animation) {
  log_animation({AnimationCall::Kind::play, std::string(animation)});
  animation_queue_.clear();
  playing_ = animation;
  animation_time_ = 0;
  list_if_playing();
  touch();
}

void Element::queue(std::string_view animation) {
  log_animation({AnimationCall::Kind::queue, std::string(animation)});
  if (playing_.empty()) {
    playing_ = animation;
    animation_time_ = 0;
    list_if_playing();
    touch();
  } else {
    // Nothing drawn changes yet, so there is no touch().
    animation_queue_.emplace_back(animation);
  }
}

void Element::stop() {
  log_animation({AnimationCall::Kind::stop, {}});
  animation_queue_.clear();
  if (playing_.empty()) return;
  playing_.clear();
  animation_time_ = 0;
  touch();
}

void Element::advance_animation(float dt) {
  if (playing_.empty() || !animation_enabled_) return;
  animation_time_ += dt;
  const auto def = animations_.find(playing_);
  // An animation the design does not define ends at once, so a queue behind it moves on.
  const float duration = def == animations_.end() ? 0.f : def->second.duration;
  const bool loop = def != animations_.end() && def->second.loop;
  if (animation_time_ < duration) return;
  // Keeps the overshoot so the loop stays in step: with duration 0.5, a time of 1.6 wraps to about
  // 0.1. A loop of zero duration must skip this, as the subtraction would never end. While it
  // loops, the queue is not looked at.
  if (loop && duration > 0) {
    while (animation_time_ >= duration) animation_time_ -= duration;
    return;
  }
  if (!animation_queue_.empty()) {
    // The next animation starts from 0, not from the overshoot, and a call moves on by at most one
    // queue entry.
    playing_ = animation_queue_.front();
    animation_queue_.erase(animation_queue_.begin());
    animation_time_ = 0;
  } else {
    playing_.clear();
    animation_time_ = 0;
  }
  touch();  // its last pose stays on screen until a frame draws the end
}

std::uint64_t SceneTree::next_serial() {
  // Serials start at 1, so the 0 a new Layout holds matches no tree.
  static std::atomic<std::uint64_t> made{0};
  return ++made;
}

Element& SceneTree::add_root(std::unique_ptr<Element> root) {
  roots_.push_back(std::move(root));
  // Joining comes first, because touch() does nothing without a tree.
  roots_.back()->join(this);
  roots_.back()->touch();
  return *roots_.back();
}

bool SceneTree::animating_in_view() const {
  if (still_) return false;  // held still, nothing moves from one frame to the next
  for (const Element* e : animating_)
    if (e->animation_enabled() && e->active_in_tree()) return true;
  return false;
}

Element* SceneTree::root(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

Element* SceneTree::find(std::string_view path) const {
  const auto slash = path.find('/');
  Element* r = root(path.substr(0, slash));
  if (r == nullptr || slash == std::string_view::npos) return r;
  return r->find(path.substr(slash + 1));
}

Element& SceneTree::at(std::string_view path) const {
  if (Element* e = find(path)) return *e;
  throw MissingElement("not found: \"" + std::string(path) + "\" under the loaded screens");
}

std::vector<Element*> SceneTree::draw_order() const {
  std::vector<Element*> order;
  order.reserve(roots_.size());
  for (const auto& r : roots_) order.push_back(r.get());
  // The sort must be stable to keep load order within a layer: layers 1, 0, 1 draw as second,
  // first, third.
  std::stable_sort(order.begin(), order.end(),
                   [](const Element* a, const Element* b) { return a->layer() < b->layer(); });
  return order;
}

void SceneTree::advance_animations(float dt) {
  // Advancing never starts another element's animation, so the list only shrinks here.
  for (Element* e : animating_) e->advance_animation(dt);
  // stop() leaves its entry on the list until this pass. Clearing listed_ lets a later play() list
  // the element again.
  std::erase_if(animating_, [](Element* e) {
    if (!e->playing().empty()) return false;
    e->listed_ = false;
    return true;
  });
}

bool can_press(const Element& e) {
  return e.active_in_tree() && e.interactable() && e.enabled();
}

}  // namespace arena
