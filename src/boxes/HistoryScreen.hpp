// The box history screen: every box opened, newest first, a page at a time, with
// the totals of boxes and of the new characters by rarity.
#pragma once

#include <array>

#include "boxes/box_words.hpp"
#include "engine/controller.hpp"

namespace arena {

class HistoryScreen : public Controller {
 public:
  static constexpr int rows = 10;

  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;

  // Shows the newest page; back returns to `from`.
  void open(Element& from);
  void newer();
  void older();
  void back();

  int page() const { return page_; }

 private:
  struct Row {
    Element *root, *when, *number, *kind, *source, *gave;
  };
  void refresh();
  std::string gave(const BoxRecord& record) const;

  int page_ = 0;
  BoxWords words_;
  Element* root_ = nullptr;
  Element* from_ = nullptr;
  Element* totals_ = nullptr;
  Element* kinds_ = nullptr;
  Element* empty_ = nullptr;
  Element* page_text_ = nullptr;
  Element* newer_ = nullptr;
  Element* older_ = nullptr;
  std::array<Row, rows> rows_{};
};

}  // namespace arena
