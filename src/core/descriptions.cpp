// The English character paragraphs, one per roster index. Shown on the new-character
// reveal and the details screen; translations replace the details copy at start.
#include <algorithm>

#include "core/roster.hpp"

namespace arena {

namespace {

// The position in this array is the only link to a character: entry 1 belongs to roster index 1,
// Kalla, and the compiler does not check the numbers in the comments. A new paragraph needs the
// same place as its row in the roster table, because two swapped paragraphs still compile. The
// quoted pieces of an entry are joined as they stand, so the space before a break is part of the
// text, and the comma alone ends an entry. Leave one out and two paragraphs merge, the last entry
// becomes an empty view, and the length check below stops the build.
constexpr std::array<std::string_view, roster_size> paragraphs{{
    // 0 Orvin, SUPPORT
    "Orvin plants a humming lantern that mends every ally in its glow. His super wraps the whole team in a "
    "bubble shield for a few heartbeats.",
    // 1 Kalla, FIGHTER
    "Kalla charges in with twin hook blades, chaining three quick slashes. Her super is a spinning leap that "
    "knocks back anyone standing too close.",
    // 2 Wrenna, FIGHTER
    "Wrenna swings a heavy iron chain in wide arcs that hit everything around her. When it is charged, she "
    "slams it down and stuns the enemies in front.",
    // 3 Tamsk, Support
    "Tamsk rings a brass bell whose chime heals friends and rattles foes. Her super drops a bell tower that "
    "keeps healing the team until it breaks.",
    // 4 Zuli, FIREBREATHER
    "Zuli breathes a roaring cone of flame that sets the ground alight. Her super is a fireball that bursts "
    "into a ring of burning embers.",
    // 5 Ferrow, SHARPDHOOTER
    "From far across the arena, Ferrow fires long-range bolts that pierce through several enemies. His super "
    "marks a target so every bolt finds it.",
    // 6 Ishka, TOXIC ASSASSIN
    "Ishka flicks poisoned darts that keep eating away at health long after they land. Her super leaves a "
    "green fog where enemies slowly wither.",
    // 7 Dask, STEALTHY ASSASSIN
    "Dask fades from sight while he stands still, then strikes from the shadows with a silent dagger. The "
    "first hit after hiding deals double damage.",
    // 8 Ulvra, SUPPORT
    "Ulvra sings a healing hymn that restores her allies over time. Her super raises a crystal wall that "
    "blocks shots and shields the team behind it.",
    // 9 Pexa, DASHING ASSASSIN
    "Pexa dashes through enemies in a blur, cutting them on the way past. Each dash that lands resets, so a "
    "good run lets her zip across the whole arena.",
    // 10 Harl, SUPPORT
    "Harl tosses herbal pouches that heal any ally they touch. His super plants a great oak whose roots "
    "shield friends and slow down foes.",
    // 11 Tirro, SUPPORT
    "Tirro sends out a little drone that patches up wounded teammates. When his super is ready, the drone "
    "projects a shield over every ally in range.",
    // 12 Dr.K, SHARPDHOOTER
    "Dr.K shoots glass vials of bubbling serum from a long-barrelled rifle. They shatter on impact and splash "
    "nearby enemies; his super fires three at once.",
    // 13 Nubb, SUPPORT
    "Little Nubb hands out warm soup that heals his friends. His super wraps the nearest ally in a woolly "
    "blanket shield that soaks up the next hits.",
    // 14 Vosk, FIGHTER
    "Vosk fights up close with spiked knuckles and a short-tempered grin. Three punches in a row build his "
    "super, a ground pound that sends foes flying.",
    // 15 Quarro, SUPPORT
    "Quarro channels the stone beneath him to heal allies who stand on it. His super lifts a granite shield "
    "around a friend and returns part of the damage.",
    // 16 Lunde, SHARPDHOOTER
    "Lunde shoots moonlit arrows from the far edge of the arena. Every third arrow splits in two, and her "
    "super rains a volley of silver shafts from above.",
    // 17 Rix, SUPPORT
    "Rix tinkers a turret that heals allies in range and shields the weakest one. His super overclocks it, "
    "doubling the healing for a short time.",
    // 18 Oggo, HEAVYWEIGHT
    "Oggo is a walking boulder who shrugs off blows that would floor anyone else. He tanks for the team and "
    "crushes foes with slow, heavy belly slams.",
    // 19 Tevi, BATTER
    "Tevi swings a spiked bat in wide arcs and sends enemy shots flying back at them. Her super is a home run "
    "swing that knocks foes clean across the arena.",
    // 20 Yurl, FIGHTER
    "Yurl wades into the brawl with a double-headed axe, each swing hitting harder than the last. His super "
    "is a whirlwind of steel that shreds anyone nearby.",
    // 21 Kiv, ASSASIN
    "Kiv slips behind the enemy line and stabs with a pair of curved knives. When a foe is low on health, her "
    "super blinks her straight to them to finish the job.",
    // 22 Zomm, SHARPDHOOTER
    "Zomm shoots crackling beams from a telescope cannon, hitting hardest at long range. His super locks onto "
    "the farthest foe he can see.",
    // 23 Hubo, SHARPDHOOTER
    "Hubo lies flat on a far ridge and picks foes off with a scoped longbow. Stay out of his line of sight, or "
    "his charged shot will cross the whole arena.",
    // 24 Ardle, SHARPDHOOTER
    "Ardle shoots ricochet pellets from a brass sling-gun. They bounce off walls to reach foes from range, and "
    "his super fires a spray that fills the lane.",
    // 25 Munt, FIGHTER
    "Munt is a scrappy brawler who fights with a frying pan and a lid. He bashes foes at close range and "
    "blocks the next hit with the lid when his super is up.",
    // 26 Pell, HEAVYWEIGHT
    "Pell is armoured from head to toe and tanks whole volleys without flinching. She plods forward, "
    "shoulder-barging foes and pinning them to the walls.",
    // 27 Gurrin, HEAVYWEIGHT
    "Gurrin carries an anvil on his back and more health than anyone in the arena. He tanks the front line "
    "and drops the anvil on foes as his super.",
    // 28 Olst, THROWER
    "Olst throws clay pots over walls that break and spill sticky tar. Enemies caught in it are slowed, and "
    "his super lobs a giant jar that bursts into flames.",
    // 29 Siv, SUPPORT
    "Siv heals allies with a splash from her spring-water flask. Her super raises a shimmering mist shield "
    "that makes the team harder to hit.",
    // 30 Tebb, HEAVYWEIGHT
    "Tebb is a huge, gentle farmer who tanks hits for his friends. He swings a pitchfork at close range and "
    "his super drags every nearby foe toward him.",
    // 31 Oz Mandro, HEAVYWEIGHT
    "Oz Mandro, the old wrestling champion, tanks hits with his chest puffed out. He grabs foes and slams "
    "them to the mat; his super is a flying body drop.",
    // 32 Kerra, FIGHTER
    "Kerra is a plucky street fighter with quick fists and faster feet. She lands a fast jab combo at close "
    "range, and her super is a rising uppercut.",
    // 33 Wolle, FIGHTER
    "Wolle fights with a pair of wooden clubs and plenty of heart. Each hit makes his next one faster, and his "
    "super spins him into a dizzy flurry of blows.",
    // 34 Yarro, SHARPDHOOTER
    "Yarro shoots quills from a long blowpipe, striking foes from across the arena. His super looses a fan of "
    "quills that pin enemies in place.",
    // 35 Drom, HEAVYWEIGHT
    "Drom beats a war drum on his belly and tanks with a hide as thick as bark. Each boom shakes the ground "
    "around him and knocks small foes off their feet.",
    // 36 Lyrr, FIGHTER
    "Lyrr fights with a whip-thin rapier, lunging in to strike and darting back out. Her super is a flurry of "
    "thrusts that hits one foe many times.",
    // 37 Fenn, SHARPDHOOTER
    "Fenn shoots frost arrows from a bone bow, slowing any foe they hit. He keeps to range and his super "
    "freezes the target where it stands.",
    // 38 Quabbo, THROWER
    "Quabbo throws bouncing frog bombs in high arcs over cover. They hop twice before they pop, and his super "
    "tosses a whole croaking crate of them.",
    // 39 Ix, FIGHTER
    "Ix is a living suit of armour who fights with a glowing halberd. Its wide sweeps keep foes at bay, and "
    "its super drives the blade through everyone in a line.",
    // 40 Marl, THROWER
    "Marl throws fizzing jars of lamp oil over walls to smoke out hiding foes. Her super hurls a barrel that "
    "leaves a wide burning puddle behind.",
    // 41 4-Pod, SHARPDHOOTER
    "4-Pod is a four-legged scout robot that shoots laser pulses from range. When its super is ready, it "
    "plants its legs and fires a long, searing beam.",
    // 42 Ulke, FIGHTER
    "Ulke fights bare-handed with the patience of a mountain monk. Palm strikes push foes back, and his super "
    "is a burst of force that hits all around him.",
    // 43 Warden Hobb, SUPPORT
    "Warden Hobb swings a lantern staff that heals every ally it passes over. His super shields the whole team "
    "in a golden ward while he stands his ground.",
    // 44 Pim, ACTION ASSASSIN
    "Pim leaps from wall to wall and strikes with a pair of paper fans sharp as knives. Her super is a "
    "backflip that scatters blades in every direction.",
    // 45 Orra, SHARPSHOOTER
    "Orra, the arena's finest marksman, shoots a long-range rifle with a glowing scope. Her charged shot "
    "pierces walls, and her super fires a volley that never misses.",
}};

// Each paragraph has to fit the reveal and details text boxes.
constexpr bool fits_text_box(std::string_view s) {
  // Both limits are inclusive: 59 and 209 characters pass, 58 and 210 do not. size() counts bytes,
  // which equals the number of characters because the second test admits only the codes from space
  // to tilde. That test also refuses tabs, line breaks and each byte of an accented letter: in
  // UTF-8 those bytes are 128 or more, so they are negative where char is signed and above the
  // tilde where it is unsigned, and fail either way. all_of is true for an empty range, so an
  // empty entry is caught by the length test alone.
  return s.size() >= 59 && s.size() <= 209 &&
         std::all_of(s.begin(), s.end(), [](char ch) { return ch >= ' ' && ch <= '~'; });
}
// The check runs while compiling and costs nothing at run time, which is why the array and the
// predicate both have to stay constexpr. A single bad entry fails the whole build, and the message
// does not say which one, so check the paragraph edited last first. It also guards the number of
// entries: when roster_size grows without a new paragraph here, the missing tail is filled with
// empty views of length 0, below the minimum of 59. Text written into a LabelTables at run time
// does not pass through here, so these limits do not hold for it.
static_assert(std::all_of(paragraphs.begin(), paragraphs.end(), fits_text_box),
              "a character paragraph is too short, too long or not plain ASCII");

}  // namespace

// This is the only way to the array from outside, since the array itself sits in the unnamed
// namespace. It hands out a reference without copying, and the views point at string literals, so
// both the reference and the views stay valid for the whole run. The array is a compile-time
// constant, so it can be read even while other static objects are still being set up. Index it
// with a roster index in range, because operator[] does no checking: description_of gets one from
// index_of, and LabelTables::english counts from 0 up to roster_size.
const std::array<std::string_view, roster_size>& descriptions() { return paragraphs; }

}  // namespace arena
