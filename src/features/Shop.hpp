// The daily shop: power points for owned characters against coins, coins or gems
// for a rewarded video, one free ultimate box a day, and the maker's other game.
// The boxes open through the box-opening controller, the videos through ads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.hpp"
#include "engine/controller.hpp"

namespace arena {

class ads;
class box_opening;

class Shop : public Controller {
 public:
  static constexpr int slots = 5;
  // The full date (yyyymmdd) of the last daily box: "day" alone would cover the box on
  // the same day of every later month.
  static constexpr std::string_view daily_box_date_key = "ultimateBoxDate";

  explicit Shop(Context& ctx);

  void bind() override;
  void register_operations(Registry& registry) override;
  // Reads today's date and covers the daily box when it was taken today.
  void start() override;

  // The main menu's shop button: the screen with fresh totals, video offers and a new offer.
  void GoShopScene();
  // Up to five distinct owned characters, each with 5 to 40 points.
  void GenerateShopOffer();
  // Writes the offer into its slots, uncovered; slots past the offer keep what they showed.
  void ChangeImageDescription();
  // Buys slot `numOfButton` for twice its points, only with more coins than that.
  void BuyPowerPoints(int numOfButton);
  // The rule of that purchase, for the buy button and its price tag: more coins than twice the points.
  bool can_buy(std::size_t slot, std::int32_t held) const;
  // The two video offers open and take presses while a video is available, else covered and locked.
  void show_video_offers(bool available);
  // The two video offers: the reward is granted by the ads controller's reward event.
  void CoinsReward();
  void GemsReward();
  // The daily box; the cover over its button is the only guard.
  void OpenUltimateBox();
  void BackMainMenu();
  // The store page of the maker's other game.
  void downloadVantrel();

  arena::ads* ads = nullptr;
  arena::box_opening* Box_Opening = nullptr;

  Element* MainScene = nullptr;
  Element* ShopScene = nullptr;
  Element* BoxShadow = nullptr;
  Element* coinsShadow = nullptr;
  Element* gemsShadow = nullptr;
  Element* coinsButton = nullptr;
  Element* gemsButton = nullptr;
  // The shop screen's currency texts; the ads controller writes them too.
  Element* coins = nullptr;
  Element* gems = nullptr;
  std::array<Element*, slots> ShopItems{};
  std::array<Element*, slots> CountText{};
  std::array<Element*, slots> priceText{};
  std::array<Element*, slots> SkirmerImage{};
  std::array<Element*, slots> Shadow{};
  // Pictures by roster index.
  std::array<std::string, roster_size> SkirmerIco;

  // The current offer, one entry per filled slot.
  std::vector<std::string> drop_name;
  std::vector<std::int32_t> drop_int;
  std::int32_t position = 0;  // the last index drawn
  std::int32_t day = 0;       // today's day of the month, read at start

 private:
  std::int32_t today_ = 0;  // today as yyyymmdd, read at start
};

}  // namespace arena
