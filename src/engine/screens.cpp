/*
 * Turns JSON screen descriptions into elements and hangs them in a scene tree. The text is parsed,
 * a Loader walks the root recursively and expands repeated templates, and the finished root joins
 * the tree only if its name is still free there. Loading a whole set first looks for a compact
 * copy kept under a key made from the files' names and content. Reader rebuilds the elements from
 * that copy; when it is absent or unusable, the JSON is built, on several threads where possible.
 * Writer and Reader must agree field by field, so a change to one needs the same change to the
 * other.
 */
#include "engine/screens.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <cstdint>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include "core/roster.hpp"

namespace arena {

namespace {

using nlohmann::json;

// Template variables of one repeated copy: {i}, {n}, {id}, {name}.
using Vars = std::map<std::string, std::string>;

// The search goes on after the inserted value, so a value that holds its own token cannot loop.
// With n = "3", "slot_{n}" becomes "slot_3"; a name in braces that vars lacks stays in the text as
// written.
std::string substitute(std::string s, const Vars& vars) {
  if (vars.empty() || s.find('{') == std::string::npos) return s;  // most texts name no variable
  for (const auto& [k, v] : vars) {
    const std::string token = "{" + k + "}";
    for (std::size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + v.size()))
      s.replace(at, token.size(), v);
  }
  return s;
}

// Builds the elements of one document. It holds that document's templates and the current nesting
// depth, and its own complaints go through fail, which puts the source and the element's path in
// front of the message.
class Loader {
 public:
  Loader(std::string source, const json& doc) : source_(std::move(source)) {
    if (doc.contains("templates")) {
      if (!doc["templates"].is_object()) fail("", "\"templates\" must be an object");
      for (const auto& [name, t] : doc["templates"].items()) templates_[name] = t;
    }
  }

  // Does not return, so callers may use a value right after the check that guards it. Source
  // "a.json", path "root/ok" and "bad" read "a.json: root/ok: bad"; an empty path drops out with
  // its colon.
  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw ScreenFileError(source_ + ": " + (path.empty() ? std::string() : path + ": ") + what);
  }

  std::unique_ptr<Element> element(const json& j, const std::string& parent_path, const Vars& vars) {
    if (!j.is_object()) fail(parent_path, "an element must be an object");
    // A template that repeats itself would nest without end.
    if (depth_ >= max_depth) fail(parent_path, "elements nest more than " + std::to_string(max_depth) + " deep");
    ++depth_;
    // Destroyed on every way out, a throw included, so depth_ counts the levels open now and
    // siblings do not add up.
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    // One pass over the keys: each looked up once, and any the format lacks refused.
    const json* at[key_count] = {};
    std::string unknown;
    for (const auto& [key, v] : j.items()) {
      const auto k = keys().find(key);
      if (k != keys().end()) at[k->second] = &v;
      else if (unknown.empty()) unknown = key;
    }
    if (at[k_name] == nullptr || !at[k_name]->is_string()) fail(parent_path, "\"name\" must be a text");
    const std::string name = substitute(bounded(at[k_name]->get<std::string>(), "name", parent_path), vars);
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    auto e = std::make_unique<Element>(name, kind(at[k_kind] != nullptr ? at[k_kind]->get<std::string>() : "panel", path));
    if (!unknown.empty()) fail(path, "unknown key \"" + unknown + "\"");

    // The second number changes sign, so [10, 20, 100, 40] gives position (10, -20) and size 100
    // by 40. This is applied first, so an anchor, pivot, pos or size in the same element replaces
    // its part.
    if (const json* r = at[k_rect]) {
      const auto v = numbers(*r, 4, path, "rect");
      e->set_anchor({0, 0});
      e->set_pivot({0, 0});
      e->set_local_position({v[0], -v[1], 0});
      e->set_size(v[2], v[3]);
    }
    if (at[k_anchor]) e->set_anchor(vec2(*at[k_anchor], path, "anchor"));
    if (at[k_pivot]) e->set_pivot(vec2(*at[k_pivot], path, "pivot"));
    if (at[k_pos]) {
      const auto p = vec2(*at[k_pos], path, "pos");
      e->set_local_position({p.x, p.y, 0});
    }
    if (at[k_size]) {
      const auto sz = vec2(*at[k_size], path, "size");
      e->set_size(sz.x, sz.y);
    }
    if (at[k_scale]) {
      const auto sc = vec2(*at[k_scale], path, "scale");
      e->set_local_scale({sc.x, sc.y, 1});
    }
    if (at[k_active]) e->set_active(boolean(*at[k_active], path, "active"));
    if (at[k_tag]) e->set_tag(substitute(text(*at[k_tag], "tag", path), vars));
    if (at[k_text]) e->set_text(substitute(text(*at[k_text], "text", path), vars));
    if (at[k_text_color]) e->set_text_color(color(*at[k_text_color], path, "text_color"));
    if (at[k_picture]) e->set_picture(substitute(text(*at[k_picture], "picture", path), vars));
    if (at[k_tint]) e->set_tint(color(*at[k_tint], path, "tint"));
    if (at[k_min]) e->set_min(number(*at[k_min], path, "min"));
    if (at[k_max]) e->set_max(number(*at[k_max], path, "max"));
    if (at[k_value]) e->set_value(number(*at[k_value], path, "value"));
    if (at[k_interactable]) e->set_interactable(boolean(*at[k_interactable], path, "interactable"));
    if (at[k_enabled]) e->set_enabled(boolean(*at[k_enabled], path, "enabled"));
    if (at[k_animation_enabled]) e->set_animation_enabled(boolean(*at[k_animation_enabled], path, "animation_enabled"));
    if (at[k_layer]) e->set_layer(static_cast<int>(number(*at[k_layer], path, "layer")));
    if (at[k_distance]) e->set_distance(number(*at[k_distance], path, "distance"));
    if (at[k_style]) style(*at[k_style], e->style(), path);
    if (at[k_animations]) animations(*at[k_animations], *e, path);
    if (at[k_on_press]) binding(*at[k_on_press], at[k_arg], e->binding(), path, vars);
    else if (at[k_arg]) fail(path, "\"arg\" without \"on_press\"");

    if (const json* children = at[k_children]) {
      if (!children->is_array()) fail(path, "\"children\" must be an array");
      for (const auto& c : *children) {
        if (c.is_object() && c.contains("repeat")) {
          repeat(c, *e, path, vars);
        } else {
          e->add_child(element(c, path, vars));
        }
      }
    }
    // Checked after the repeats are expanded, so a template copied more than once must put a
    // variable such as {i} in its name; otherwise the second copy is refused here.
    std::set<std::string> seen;
    for (const auto& c : e->children())
      if (!seen.insert(c->name()).second) fail(path, "two children named \"" + c->name() + "\"");
    return e;
  }

 private:
  void repeat(const json& j, Element& parent, const std::string& path, const Vars& outer) {
    for (const auto& [key, _] : j.items())
      if (key != "repeat" && key != "for" && key != "count") fail(path, "unknown key \"" + key + "\" in a repeat");
    const std::string name = j["repeat"].is_string() ? j["repeat"].get<std::string>() : "";
    const auto t = templates_.find(name);
    if (t == templates_.end()) fail(path, "no template named \"" + name + "\"");
    std::vector<Vars> copies;
    if (j.value("for", "") == "roster") {
      for (int i = 0; i < roster_size; ++i) {
        // A copy starts from the outer values: a nested repeat replaces i and n, while id and name
        // from an enclosing roster repeat stay usable inside a counted one.
        Vars v = outer;
        v["i"] = std::to_string(i);
        v["n"] = std::to_string(i + 1);
        v["id"] = std::string(roster()[static_cast<std::size_t>(i)].id);
        v["name"] = std::string(roster()[static_cast<std::size_t>(i)].display_name);
        copies.push_back(std::move(v));
      }
    } else if (j.contains("count") && j["count"].is_number_integer() && j["count"].get<std::int64_t>() >= 0 &&
               j["count"].get<std::int64_t>() <= max_copies) {
      // The count was checked as a 64-bit number above, so reading it as int cannot cut it. A
      // count of 3 gives i 0, 1, 2 and n 1, 2, 3; zero adds nothing.
      for (int i = 0; i < j["count"].get<int>(); ++i) {
        Vars v = outer;
        v["i"] = std::to_string(i);
        v["n"] = std::to_string(i + 1);
        copies.push_back(std::move(v));
      }
    } else {
      fail(path, "a repeat needs \"for\": \"roster\" or a \"count\" from 0 to " + std::to_string(max_copies));
    }
    for (const auto& v : copies) parent.add_child(element(t->second, path, v));
  }

  // Reports a failed lookup through ok and returns panel only as a filler; kind turns the failure
  // into an error, so the filler does not reach an element.
  static ElementKind kind_of(const std::string& k, bool& ok) {
    static const std::map<std::string, ElementKind> kinds{
        {"panel", ElementKind::panel},   {"image", ElementKind::image},   {"text", ElementKind::text},
        {"button", ElementKind::button}, {"slider", ElementKind::slider}, {"input", ElementKind::input},
        {"scroll", ElementKind::scroll}};
    const auto it = kinds.find(k);
    ok = it != kinds.end();
    return ok ? it->second : ElementKind::panel;
  }

  ElementKind kind(const std::string& k, const std::string& path) const {
    bool ok = false;
    const ElementKind kd = kind_of(k, ok);
    if (!ok) fail(path, "unknown kind \"" + k + "\"");
    return kd;
  }

  std::string text(const json& v, const char* key, const std::string& path) const {
    if (!v.is_string()) fail(path, std::string("\"") + key + "\" must be a text");
    return bounded(v.get<std::string>(), key, path);
  }

  // Every text is fitted, measured and drawn: one of megabytes would hold the design check
  // and the game for seconds.
  std::string bounded(std::string t, const char* key, const std::string& path) const {
    if (t.size() > max_text_bytes)
      fail(path, std::string("\"") + key + "\" is " + std::to_string(t.size()) + " bytes long; a text holds at most " +
                     std::to_string(max_text_bytes));
    return t;
  }

  float number(const json& j, const std::string& path, const char* key) const {
    if (!j.is_number()) fail(path, std::string("\"") + key + "\" must be a number");
    return j.get<float>();
  }

  bool boolean(const json& j, const std::string& path, const char* key) const {
    if (!j.is_boolean()) fail(path, std::string("\"") + key + "\" must be true or false");
    return j.get<bool>();
  }

  // The count must match exactly, so callers may index the result without a check: rect reads v[0]
  // to v[3], vec2 the first two.
  std::vector<float> numbers(const json& j, std::size_t n, const std::string& path, const char* key) const {
    if (!j.is_array() || j.size() != n) fail(path, std::string("\"") + key + "\" must be " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (const auto& x : j) out.push_back(number(x, path, key));
    return out;
  }

  Vec2 vec2(const json& j, const std::string& path, const char* key) const {
    const auto v = numbers(j, 2, path, key);
    return {v[0], v[1]};
  }

  // Three numbers mean full alpha: [1, 0.5, 0] gives alpha 1, and a fourth number sets it. Values
  // out of range are refused, not clamped.
  Color color(const json& j, const std::string& path, const char* key) const {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
      fail(path, std::string("\"") + key + "\" must be 3 or 4 numbers from 0 to 1");
    std::vector<float> v;
    for (const auto& x : j) {
      const float f = number(x, path, key);
      if (f < 0 || f > 1) fail(path, std::string("\"") + key + "\" values lie from 0 to 1");
      v.push_back(f);
    }
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.f};
  }

  // Writes only the fields whose keys are present, so the others keep what the style already had.
  // A new key needs its field in Writer and Reader too, or its value is lost on a start that uses
  // the compact copy.
  void style(const json& j, Style& s, const std::string& path) const {
    if (!j.is_object()) fail(path, "\"style\" must be an object");
    for (const auto& [key, v] : j.items()) {
      if (key == "fill") s.fill = color(v, path, "fill");
      else if (key == "outline") s.outline = color(v, path, "outline");
      else if (key == "text_outline") s.text_outline = color(v, path, "text_outline");
      else if (key == "radius") s.radius = number(v, path, "radius");
      else if (key == "font_size") s.font_size = number(v, path, "font_size");
      else if (key == "bold") s.bold = boolean(v, path, "bold");
      else if (key == "wrap") s.wrap = boolean(v, path, "wrap");
      else if (key == "shrink") s.shrink = boolean(v, path, "shrink");
      else if (key == "bar") s.fill_bar = color(v, path, "bar");
      else if (key == "track") s.track = color(v, path, "track");
      else if (key == "horizontal") s.horizontal = boolean(v, path, "horizontal");
      else if (key == "modal") s.modal = boolean(v, path, "modal");
      else if (key == "max_length") s.max_length = static_cast<int>(number(v, path, "max_length"));
      else if (key == "grow") {
        s.grow = number(v, path, "grow");
        if (!(s.grow >= 0 && s.grow <= 1000)) fail(path, "\"grow\" is 0 to 1000 design units");
      }
      else if (key == "align") {
        const std::string a = v.is_string() ? v.get<std::string>() : "";
        if (a == "left") s.align = TextAlign::left;
        else if (a == "center") s.align = TextAlign::center;
        else if (a == "right") s.align = TextAlign::right;
        else fail(path, "\"align\" is left, center or right");
      } else if (key == "grid") {
        if (!v.is_object()) fail(path, "\"grid\" must be an object");
        for (const auto& [gk, gv] : v.items()) {
          if (gk == "columns") s.grid_columns = static_cast<int>(number(gv, path, "columns"));
          else if (gk == "cell") s.grid_cell = vec2(gv, path, "cell");
          else if (gk == "padding") s.grid_padding = vec2(gv, path, "padding");
          else if (gk == "centre") s.grid_centre = boolean(gv, path, "centre");
          else fail(path, "unknown grid key \"" + gk + "\"");
        }
        if (s.grid_columns < 1) fail(path, "a grid needs one column or more");
      } else {
        fail(path, "unknown style key \"" + key + "\"");
      }
    }
  }

  // Reads each animation into a definition of its own and stores it only once it is whole. Fields
  // not given keep the defaults of AnimationDef and Keyframe. Keys may be listed in any order:
  // times 1, 0, 0.5 are stored as 0, 0.5, 1.
  void animations(const json& j, Element& e, const std::string& path) const {
    if (!j.is_object()) fail(path, "\"animations\" must be an object");
    for (const auto& [name, a] : j.items()) {
      const std::string where = path + " animation \"" + name + "\"";
      if (!a.is_object()) fail(where, "must be an object");
      AnimationDef def;
      for (const auto& [key, v] : a.items()) {
        if (key == "duration") def.duration = number(v, where, "duration");
        else if (key == "loop") def.loop = boolean(v, where, "loop");
        else if (key == "keys") {
          if (!v.is_array()) fail(where, "\"keys\" must be an array");
          for (const auto& k : v) {
            if (!k.is_object()) fail(where, "a key must be an object");
            Keyframe f;
            for (const auto& [kk, kv] : k.items()) {
              if (kk == "t") f.t = number(kv, where, "t");
              else if (kk == "offset") f.offset = vec2(kv, where, "offset");
              else if (kk == "scale") f.scale = number(kv, where, "scale");
              else if (kk == "alpha") f.alpha = number(kv, where, "alpha");
              else if (kk == "rotation") f.rotation = number(kv, where, "rotation");
              else fail(where, "unknown keyframe key \"" + kk + "\"");
            }
            def.keys.push_back(f);
          }
        } else {
          fail(where, "unknown key \"" + key + "\"");
        }
      }
      if (def.duration < 0) fail(where, "a duration cannot be negative");
      std::sort(def.keys.begin(), def.keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.t < y.t; });
      e.animations()[name] = def;
    }
  }

  // Stores the operation's name and the kind of argument, without checking that such an operation
  // is registered. The dot is looked for once the variables are in: with i = "2", "shop.buy_{i}"
  // is stored as "shop.buy_2".
  void binding(const json& on_press, const json* arg, Binding& b, const std::string& path, const Vars& vars) const {
    b.operation = substitute(text(on_press, "on_press", path), vars);
    if (b.operation.find('.') == std::string::npos) fail(path, "\"on_press\" names controller.operation");
    if (arg == nullptr) return;
    const json& a = *arg;
    // "self" is the only bare text accepted; other texts must be wrapped, so {"text": "self"}
    // passes the word itself.
    if (a.is_string() && a.get<std::string>() == "self") {
      b.arg = Binding::Arg::self;
    } else if (a.is_number()) {
      b.arg = Binding::Arg::number;
      b.number = a.get<double>();
    } else if (a.is_object() && a.size() == 1 && a.contains("text") && a["text"].is_string()) {
      b.arg = Binding::Arg::text;
      b.text = substitute(bounded(a["text"].get<std::string>(), "arg", path), vars);
    } else {
      fail(path, "\"arg\" is \"self\", a number or {\"text\": ...}");
    }
  }

  // The keys an element may have, in the order of the slots they fill.
  enum Key {
    // key_count stays last, because it sizes the array of slots in element. A new key also needs
    // its entry in keys() below, or it is refused as unknown.
    k_name, k_kind, k_rect, k_anchor, k_pivot, k_pos, k_size, k_scale, k_active, k_tag, k_text, k_text_color,
    k_picture, k_tint, k_min, k_max, k_value, k_interactable, k_enabled, k_animations, k_on_press, k_arg,
    k_children, k_style, k_layer, k_distance, k_animation_enabled, key_count
  };
  // Built once on first use and only read afterwards, so the loading threads can share it; the
  // language makes threads that arrive during the first use wait for it.
  static const std::map<std::string, int, std::less<>>& keys() {
    static const std::map<std::string, int, std::less<>> known{
        {"name", k_name}, {"kind", k_kind}, {"rect", k_rect}, {"anchor", k_anchor}, {"pivot", k_pivot},
        {"pos", k_pos}, {"size", k_size}, {"scale", k_scale}, {"active", k_active}, {"tag", k_tag},
        {"text", k_text}, {"text_color", k_text_color}, {"picture", k_picture}, {"tint", k_tint},
        {"min", k_min}, {"max", k_max}, {"value", k_value}, {"interactable", k_interactable},
        {"enabled", k_enabled}, {"animations", k_animations}, {"on_press", k_on_press}, {"arg", k_arg},
        {"children", k_children}, {"style", k_style}, {"layer", k_layer}, {"distance", k_distance},
        {"animation_enabled", k_animation_enabled}};
    return known;
  }

  // Reader has a limit of its own, also 64. Raise both together, or deep screens built here could
  // not be read back from the compact form.
  static constexpr int max_depth = 64;
  static constexpr std::size_t max_text_bytes = screen_text_limit;
  static constexpr std::int64_t max_copies = 1000;
  std::string source_;
  std::map<std::string, json> templates_;
  int depth_ = 0;
};

}  // namespace

namespace {

// One screen file's root, built apart from any tree.
std::unique_ptr<Element> build_screen(const std::string& json_text, const std::string& source) {
  json doc;
  try {
    doc = json::parse(json_text);
  } catch (const json::exception& e) {  // a number too big for a double is out_of_range, not parse_error
    throw ScreenFileError(source + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object() || !doc.contains("root")) throw ScreenFileError(source + ": needs a \"root\" element");
  for (const auto& [key, _] : doc.items())
    if (key != "root" && key != "templates") throw ScreenFileError(source + ": unknown top-level key \"" + key + "\"");
  Loader loader(source, doc);
  try {
    return loader.element(doc["root"], "", {});
  } catch (const json::exception& e) {  // a value of another type where a read does not check it first
    throw ScreenFileError(source + ": a value of the wrong type: " + e.what());
  }
}

// Takes ownership of the root. The name is checked first, so a refused screen leaves the tree as
// it was.
Element& add_screen(SceneTree& tree, std::unique_ptr<Element> root, const std::string& source) {
  if (tree.root(root->name()) != nullptr) throw ScreenFileError(source + ": a second root named \"" + root->name() + "\"");
  return tree.add_root(std::move(root));
}

}  // namespace

Element& load_screen(SceneTree& tree, const std::string& json_text, const std::string& source) {
  return add_screen(tree, build_screen(json_text, source), source);
}

namespace {

// The screens as they were built, in a compact form: every value an element takes from its
// file, in a fixed order, numbers as the machine holds them. Read back only by this build.
class Writer {
 public:
  // Writes a value's bytes as they lie in memory, so the width follows from the argument's type:
  // an int32 takes four bytes, a double eight. Reader must ask for the same type, which is why
  // enums, flags and counts are cast to a fixed width first.
  template <class T>
  void raw(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  // The length goes first, so the text may hold any byte, zero included: "ok" becomes four bytes
  // holding 2, then the two letters.
  void text(const std::string& t) {
    raw(static_cast<std::uint32_t>(t.size()));
    out += t;
  }
  // Writes an element, then its children depth first, with each list led by its count. The order
  // of these lines is the format. Templates and variables were resolved by the loader, so only
  // plain elements are stored.
  void element(const Element& e) {
    text(e.name());
    raw(static_cast<std::uint8_t>(e.kind()));
    text(e.tag());
    raw(static_cast<std::uint8_t>((e.active() ? 1 : 0) | (e.interactable() ? 2 : 0) | (e.enabled() ? 4 : 0) |
                                  (e.animation_enabled() ? 8 : 0)));
    raw(e.distance());
    text(e.text());
    raw(e.text_color());
    text(e.picture());
    raw(e.tint());
    raw(e.min());
    raw(e.max());
    raw(e.value());
    raw(e.local_position());
    raw(e.local_scale());
    raw(e.size());
    raw(e.anchor());
    raw(e.pivot());
    raw(static_cast<std::int32_t>(e.layer()));
    const Style& st = e.style();
    // An optional colour is one byte for present or not, followed by the colour only if present,
    // so an unset outline stays distinct from a colour of any value.
    for (const auto* c : {&st.fill, &st.outline, &st.text_outline}) {
      raw(static_cast<std::uint8_t>(c->has_value()));
      if (*c) raw(**c);
    }
    raw(st.radius);
    raw(st.font_size);
    raw(static_cast<std::uint8_t>(st.align));
    raw(static_cast<std::uint8_t>((st.bold ? 1 : 0) | (st.wrap ? 2 : 0) | (st.shrink ? 4 : 0) | (st.horizontal ? 8 : 0) |
                                  (st.modal ? 16 : 0)));
    raw(st.fill_bar);
    raw(st.track);
    raw(static_cast<std::int32_t>(st.max_length));
    raw(static_cast<std::int32_t>(st.grid_columns));
    raw(st.grid_cell);
    raw(st.grid_padding);
    raw(static_cast<std::uint8_t>(st.grid_centre));
    raw(st.grow);
    raw(static_cast<std::uint32_t>(e.animations().size()));
    for (const auto& [name, a] : e.animations()) {
      text(name);
      raw(a.duration);
      raw(static_cast<std::uint8_t>(a.loop));
      raw(static_cast<std::uint32_t>(a.keys.size()));
      for (const Keyframe& k : a.keys) raw(k);
    }
    const Binding& b = e.binding();
    text(b.operation);
    raw(static_cast<std::uint8_t>(b.arg));
    raw(b.number);
    text(b.text);
    raw(static_cast<std::uint32_t>(e.children().size()));
    for (const auto& c : e.children()) element(*c);
  }
  std::string out;
};

// Reads what Writer wrote, in the same order. It does not own the bytes, so they must stay valid
// while it reads. Lengths, depths and enum values that do not fit throw std::runtime_error, which
// load_screens takes as a damaged copy.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <class T>
  T raw() {
    T v;
    need(sizeof v);
    // Copied rather than cast in place, since a text of odd length leaves the values after it at
    // unaligned addresses.
    std::memcpy(&v, in_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  std::string text() {
    const auto n = raw<std::uint32_t>();
    // Needed because substr would quietly shorten a text that runs past the end, and at_ would
    // then pass the end.
    need(n);
    std::string t(in_.substr(at_, n));
    at_ += n;
    return t;
  }
  // Mirrors Writer::element read for read: one call missing or out of place shifts everything
  // after it. Depth is 0 for a root and grows by one per level, which bounds the recursion on
  // damaged bytes.
  std::unique_ptr<Element> element(int depth = 0) {
    if (depth > 64) throw std::runtime_error("too deep");
    std::string name = text();
    const auto kind = raw<std::uint8_t>();
    // Checked before the cast, with scroll as the highest value allowed; a kind placed after it in
    // the enum needs this bound moved.
    if (kind > static_cast<std::uint8_t>(ElementKind::scroll)) throw std::runtime_error("a kind out of range");
    auto e = std::make_unique<Element>(std::move(name), static_cast<ElementKind>(kind));
    e->set_tag(text());
    const auto flags = raw<std::uint8_t>();
    e->set_active((flags & 1) != 0);
    e->set_interactable((flags & 2) != 0);
    e->set_enabled((flags & 4) != 0);
    e->set_animation_enabled((flags & 8) != 0);
    e->set_distance(raw<float>());
    e->set_text(text());
    e->set_text_color(raw<Color>());
    e->set_picture(text());
    e->set_tint(raw<Color>());
    // In this order the slider's range and value come back as they were.
    e->set_min(raw<float>());
    e->set_max(raw<float>());
    e->set_value(raw<float>());
    e->set_local_position(raw<Vec3>());
    e->set_local_scale(raw<Vec3>());
    const auto size = raw<Vec2>();
    e->set_size(size.x, size.y);
    e->set_anchor(raw<Vec2>());
    e->set_pivot(raw<Vec2>());
    e->set_layer(raw<std::int32_t>());
    Style& st = e->style();
    for (auto* c : {&st.fill, &st.outline, &st.text_outline})
      if (raw<std::uint8_t>() != 0) *c = raw<Color>();
    st.radius = raw<float>();
    st.font_size = raw<float>();
    const auto align = raw<std::uint8_t>();
    if (align > static_cast<std::uint8_t>(TextAlign::right)) throw std::runtime_error("an alignment out of range");
    st.align = static_cast<TextAlign>(align);
    const auto looks = raw<std::uint8_t>();
    st.bold = (looks & 1) != 0;
    st.wrap = (looks & 2) != 0;
    st.shrink = (looks & 4) != 0;
    st.horizontal = (looks & 8) != 0;
    st.modal = (looks & 16) != 0;
    st.fill_bar = raw<Color>();
    st.track = raw<Color>();
    st.max_length = raw<std::int32_t>();
    st.grid_columns = raw<std::int32_t>();
    st.grid_cell = raw<Vec2>();
    st.grid_padding = raw<Vec2>();
    st.grid_centre = raw<std::uint8_t>() != 0;
    st.grow = raw<float>();
    for (auto n = raw<std::uint32_t>(); n > 0; --n) {
      std::string name_of = text();
      AnimationDef a;
      a.duration = raw<float>();
      a.loop = raw<std::uint8_t>() != 0;
      const auto keys = raw<std::uint32_t>();
      // Refuses an impossible key count before any key is stored. Widening first keeps the product
      // from being cut to 32 bits where size_t is wider.
      need(static_cast<std::size_t>(keys) * sizeof(Keyframe));
      for (std::uint32_t k = 0; k < keys; ++k) a.keys.push_back(raw<Keyframe>());
      e->animations()[std::move(name_of)] = std::move(a);
    }
    Binding& b = e->binding();
    b.operation = text();
    const auto arg = raw<std::uint8_t>();
    if (arg > static_cast<std::uint8_t>(Binding::Arg::text)) throw std::runtime_error("an argument out of range");
    b.arg = static_cast<Binding::Arg>(arg);
    b.number = raw<double>();
    b.text = text();
    for (auto n = raw<std::uint32_t>(); n > 0; --n) e->add_child(element(depth + 1));
    return e;
  }
  bool done() const { return at_ == in_.size(); }

 private:
  // Each advance of at_ is checked here first, so at_ never passes the end and the subtraction
  // cannot wrap.
  void need(std::size_t n) const {
    if (in_.size() - at_ < n) throw std::runtime_error("cut short");
  }
  std::string_view in_;
  std::size_t at_ = 0;
};

// Names the screen files' content: any change of a byte or a name makes another key.
std::string key_of(const std::vector<std::pair<std::string_view, std::string_view>>& files) {
  std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
  auto mix = [&](std::uint64_t w) {
    a = (a ^ w) * 0x9E3779B97F4A7C15ull;
    a ^= a >> 32;
    b = (b + w) * 0xC2B2AE3D27D4EB4Full;
    b ^= b >> 29;
  };
  // Eight bytes at a time: a start reads all the files to name them.
  auto add = [&](std::string_view s) {
    std::size_t i = 0;
    for (std::uint64_t w = 0; i + 8 <= s.size(); i += 8) {
      std::memcpy(&w, s.data() + i, 8);
      mix(w);
    }
    for (; i < s.size(); ++i) mix(static_cast<unsigned char>(s[i]));
    mix(~static_cast<std::uint64_t>(s.size()));  // an end mark with the length, so "ab" + "c" is not "a" + "bc"
  };
  // Order counts: the same files listed otherwise give another key. That suits the compact form,
  // whose roots are matched to files by position.
  for (const auto& [name, text] : files) {
    add(name);
    add(text);
  }
  static const char* hex = "0123456789abcdef";
  // The key depends on the files and this leading text alone; a new layout in Writer does not
  // change it, but a new leading text does.
  std::string key = "screens 2 ";
  for (const std::uint64_t h : {a, b})
    for (int i = 60; i >= 0; i -= 4) key += hex[(h >> i) & 15];
  return key;
}

}  // namespace

std::string compact_screens(const SceneTree& tree) {
  Writer w;
  w.raw(static_cast<std::uint32_t>(tree.roots().size()));
  for (const auto& r : tree.roots()) w.element(*r);
  return std::move(w.out);
}

// The roots belong to no tree yet, so when a later one turns out damaged the earlier ones are
// simply dropped. Bytes left at the end are refused too, since a misread layout can get through
// every single read.
std::vector<std::unique_ptr<Element>> read_compact_screens(std::string_view bytes) {
  Reader r(bytes);
  std::vector<std::unique_ptr<Element>> roots;
  for (auto n = r.raw<std::uint32_t>(); n > 0; --n) roots.push_back(r.element());
  if (!r.done()) throw std::runtime_error("bytes left over");
  return roots;
}

// Reads all the files, then takes one of two ways to the same tree: the kept compact form, or
// building from JSON and keeping the result. When a file fails, screens listed before it may
// already have joined the tree.
void load_screens(SceneTree& tree, const Assets& assets) {
  struct File {
    std::string name, text;
    std::unique_ptr<Element> root;
    std::exception_ptr error;
  };
  std::vector<File> files;
  for (const auto& name : assets.list("screens")) {
    if (!name.ends_with(".json")) continue;
    auto text = assets.read(name);
    const std::string file = name.substr(name.rfind('/') + 1);
    if (!text) throw ScreenFileError(file + ": cannot be read");
    files.push_back({file, std::move(*text), nullptr, nullptr});
  }
  if (files.empty()) throw ScreenFileError(assets.where() + ": there are no screens");
  // The same files read at an earlier start: what was built of them then, without the reading.
  std::vector<std::pair<std::string_view, std::string_view>> named;
  for (const File& f : files) named.emplace_back(f.name, f.text);
  const std::string key = key_of(named);
  // The views point into the file texts, which the work below releases.
  named.clear();
  if (const auto made = assets.made(key)) {
    std::vector<std::unique_ptr<Element>> roots;
    try {
      roots = read_compact_screens(*made);
    } catch (const std::exception&) {
      roots.clear();  // damaged: read the files
    }
    // A cleared list has size 0 and files is not empty here, so damage falls through to the JSON,
    // as does a copy with another number of roots.
    if (roots.size() == files.size()) {
      for (std::size_t i = 0; i < roots.size(); ++i) add_screen(tree, std::move(roots[i]), files[i].name);
      return;
    }
  }
  // The two tracks are three quarters of the bytes: the files are built on a few threads,
  // largest first, and join the tree in name order, as if read one by one.
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sizes 10, 90 and 40 give the order 1, 2, 0. Starting with the largest keeps a big file from
  // being begun last, when the other threads have nothing left to do.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return files[a].text.size() > files[b].text.size(); });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic step hands each position to one thread, so no two threads touch the same File and
    // no lock is needed.
    for (std::size_t i; (i = next++) < order.size();) {
      File& f = files[order[i]];
      try {
        f.root = build_screen(f.text, f.name);
      } catch (...) {
        // An exception that left a helper thread would end the program, so it is kept with its
        // file and thrown again after the joins.
        f.error = std::current_exception();
      }
      std::string().swap(f.text);
    }
  };
  const unsigned cores = std::thread::hardware_concurrency();
  std::vector<std::thread> helpers;
  // The calling thread works too: 8 cores give two helpers and three threads at work, while 1
  // core, or 0 when the number is unknown, gives no helper.
  for (unsigned k = 1; k < std::min(3u, cores); ++k) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no thread to be had: the rest are built here
    }
  }
  work();
  // work can return here while a helper still builds its last file, so roots and errors are read
  // only after the joins.
  for (auto& t : helpers) t.join();
  for (File& f : files) {
    // Taken in list order, not in the order the threads finished, so with several bad files the
    // first one listed is reported whatever the timing.
    if (f.error) std::rethrow_exception(f.error);
    add_screen(tree, std::move(f.root), f.name);
  }
  // compact_screens writes the entire tree, so the result is kept only when the tree holds as many
  // roots as there are files; a root that was there before would otherwise be stored under their
  // key.
  if (tree.roots().size() == files.size()) assets.keep(key, compact_screens(tree));
}

}  // namespace arena
