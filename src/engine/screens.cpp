#include "engine/screens.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "core/roster.hpp"

namespace arena {

namespace {

using nlohmann::json;

// Template variables of one repeated copy: {i}, {n}, {id}, {name}.
using Vars = std::map<std::string, std::string>;

std::string substitute(std::string s, const Vars& vars) {
  for (const auto& [k, v] : vars) {
    const std::string token = "{" + k + "}";
    for (std::size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + v.size()))
      s.replace(at, token.size(), v);
  }
  return s;
}

class Loader {
 public:
  Loader(std::string source, const json& doc) : source_(std::move(source)) {
    if (doc.contains("templates")) {
      if (!doc["templates"].is_object()) fail("", "\"templates\" must be an object");
      for (const auto& [name, t] : doc["templates"].items()) templates_[name] = t;
    }
  }

  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw ScreenFileError(source_ + ": " + (path.empty() ? std::string() : path + ": ") + what);
  }

  std::unique_ptr<Element> element(const json& j, const std::string& parent_path, const Vars& vars) {
    if (!j.is_object()) fail(parent_path, "an element must be an object");
    // A template that repeats itself would nest without end.
    if (depth_ >= max_depth) fail(parent_path, "elements nest more than " + std::to_string(max_depth) + " deep");
    ++depth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    const std::string name = substitute(text(j, "name", parent_path), vars);
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    auto e = std::make_unique<Element>(name, kind(j.value("kind", "panel"), path));
    static const std::set<std::string> known{
        "name",  "kind",   "rect",     "anchor", "pivot",  "pos",     "size",         "scale",
        "active", "tag",   "text",     "text_color", "picture", "tint", "min",        "max",
        "value", "interactable", "enabled", "animations", "on_press", "arg", "children", "style",
        "layer", "distance", "animation_enabled"};
    for (const auto& [key, _] : j.items())
      if (!known.contains(key)) fail(path, "unknown key \"" + key + "\"");

    if (j.contains("rect")) {
      const auto r = numbers(j["rect"], 4, path, "rect");
      e->set_anchor({0, 0});
      e->set_pivot({0, 0});
      e->set_local_position({r[0], -r[1], 0});
      e->set_size(r[2], r[3]);
    }
    if (j.contains("anchor")) e->set_anchor(vec2(j["anchor"], path, "anchor"));
    if (j.contains("pivot")) e->set_pivot(vec2(j["pivot"], path, "pivot"));
    if (j.contains("pos")) {
      const auto p = vec2(j["pos"], path, "pos");
      e->set_local_position({p.x, p.y, 0});
    }
    if (j.contains("size")) {
      const auto s = vec2(j["size"], path, "size");
      e->set_size(s.x, s.y);
    }
    if (j.contains("scale")) {
      const auto s = vec2(j["scale"], path, "scale");
      e->set_local_scale({s.x, s.y, 1});
    }
    if (j.contains("active")) e->set_active(boolean(j["active"], path, "active"));
    if (j.contains("tag")) e->set_tag(substitute(text(j, "tag", path), vars));
    if (j.contains("text")) e->set_text(substitute(text(j, "text", path), vars));
    if (j.contains("text_color")) e->set_text_color(color(j["text_color"], path, "text_color"));
    if (j.contains("picture")) e->set_picture(substitute(text(j, "picture", path), vars));
    if (j.contains("tint")) e->set_tint(color(j["tint"], path, "tint"));
    if (j.contains("min")) e->set_min(number(j["min"], path, "min"));
    if (j.contains("max")) e->set_max(number(j["max"], path, "max"));
    if (j.contains("value")) e->set_value(number(j["value"], path, "value"));
    if (j.contains("interactable")) e->set_interactable(boolean(j["interactable"], path, "interactable"));
    if (j.contains("enabled")) e->set_enabled(boolean(j["enabled"], path, "enabled"));
    if (j.contains("animation_enabled"))
      e->set_animation_enabled(boolean(j["animation_enabled"], path, "animation_enabled"));
    if (j.contains("layer")) e->set_layer(static_cast<int>(number(j["layer"], path, "layer")));
    if (j.contains("distance")) e->set_distance(number(j["distance"], path, "distance"));
    if (j.contains("style")) style(j["style"], e->style(), path);
    if (j.contains("animations")) animations(j["animations"], *e, path);
    if (j.contains("on_press")) binding(j, e->binding(), path, vars);
    else if (j.contains("arg")) fail(path, "\"arg\" without \"on_press\"");

    if (j.contains("children")) {
      if (!j["children"].is_array()) fail(path, "\"children\" must be an array");
      for (const auto& c : j["children"]) {
        if (c.is_object() && c.contains("repeat")) {
          repeat(c, *e, path, vars);
        } else {
          e->add_child(element(c, path, vars));
        }
      }
    }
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
        Vars v = outer;
        v["i"] = std::to_string(i);
        v["n"] = std::to_string(i + 1);
        v["id"] = std::string(roster()[static_cast<std::size_t>(i)].id);
        v["name"] = std::string(roster()[static_cast<std::size_t>(i)].display_name);
        copies.push_back(std::move(v));
      }
    } else if (j.contains("count") && j["count"].is_number_integer() && j["count"].get<std::int64_t>() >= 0 &&
               j["count"].get<std::int64_t>() <= max_copies) {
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

  std::string text(const json& j, const char* key, const std::string& path) const {
    if (!j.contains(key) || !j[key].is_string()) fail(path, std::string("\"") + key + "\" must be a text");
    return bounded(j[key].get<std::string>(), key, path);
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

  void binding(const json& j, Binding& b, const std::string& path, const Vars& vars) const {
    b.operation = substitute(text(j, "on_press", path), vars);
    if (b.operation.find('.') == std::string::npos) fail(path, "\"on_press\" names controller.operation");
    if (!j.contains("arg")) return;
    const json& a = j["arg"];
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

  static constexpr int max_depth = 64;
  static constexpr std::size_t max_text_bytes = screen_text_limit;
  static constexpr std::int64_t max_copies = 1000;
  std::string source_;
  std::map<std::string, json> templates_;
  int depth_ = 0;
};

}  // namespace

Element& load_screen(SceneTree& tree, const std::string& json_text, const std::string& source) {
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
  std::unique_ptr<Element> root;
  try {
    root = loader.element(doc["root"], "", {});
  } catch (const json::exception& e) {  // a value of another type where a read does not check it first
    throw ScreenFileError(source + ": a value of the wrong type: " + e.what());
  }
  if (tree.root(root->name()) != nullptr) throw ScreenFileError(source + ": a second root named \"" + root->name() + "\"");
  return tree.add_root(std::move(root));
}

void load_screens(SceneTree& tree, const Assets& assets) {
  const auto names = assets.list("screens");
  std::size_t loaded = 0;
  for (const auto& name : names) {
    if (!name.ends_with(".json")) continue;
    const auto text = assets.read(name);
    const std::string file = name.substr(name.rfind('/') + 1);
    if (!text) throw ScreenFileError(file + ": cannot be read");
    load_screen(tree, *text, file);
    ++loaded;
  }
  if (loaded == 0) throw ScreenFileError(assets.where() + ": there are no screens");
}

}  // namespace arena
