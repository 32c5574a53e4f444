// The pieces of the trophy road, the season pass and the battle screens: reward
// frames, track lines, marks and emblems, two backdrops and the character's shadow.
#pragma once

#include "art/raster.hpp"

namespace arena::art {

// A reward frame over the whole canvas: dark body so a white label reads on it.
enum class Frame { inactive, active, big };
void draw_frame(Canvas& cv, Frame look);  // road/reward..., pass/slot...

// A stretch of track across the whole canvas; segments laid end to end join up.
enum class Line { unlit, lit, half };
void draw_track_line(Canvas& cv, Line state);  // road/line..., pass/midline/...

void draw_done(Canvas& cv, const View& v);                   // road/done
// A padlock centred on `c`, `k` times the size it has on a locked portrait.
void draw_padlock(Canvas& cv, const View& sq, Vec c, float k);  // lock, and on locked/<id>
void draw_pass_ticket(Canvas& cv, const View& v, bool earned);  // pass/icon, pass/icon/earned
void draw_pass_points(Canvas& cv, const View& v);            // pass_points
void draw_versus(Canvas& cv, const View& v);                 // vs
void draw_other_game(Canvas& cv);                            // other_game
void draw_shadow(Canvas& cv);                                // shadow
void draw_backdrop(Canvas& cv, bool shop);                   // backdrop/wait, backdrop/shop

}  // namespace arena::art
