/*
 * Declares the functions that each draw one picture from a Frame, which carries the target image,
 * the rasteriser, the quad in pixels, the job with its colours, and the quad's half sizes in shape
 * units. They share one signature so that a table of names and function pointers can hold them.
 * The exception takes a painter as its second argument and draws that picture under a forbidding
 * ring. None returns a result: the pixels go straight into the frame's image, so the order of the
 * layers inside a painter decides what covers what.
 */
#pragma once

#include "PaintKit.h"

// One painter a shape, each filling the frame's quad; the painter's table names them.
namespace paint {

void paintFace(const Frame& f);
void paintPanel(const Frame& f);
void paintFlag(const Frame& f);
void paintDisc(const Frame& f);
void paintCoin(const Frame& f);
void paintRing(const Frame& f);
void paintStar(const Frame& f);
void paintEmptyStar(const Frame& f);
void paintBolt(const Frame& f);
void paintHeart(const Frame& f);
void paintLock(const Frame& f);
void paintGift(const Frame& f);
void paintChest(const Frame& f);
void paintMedal(const Frame& f);
void paintHat(const Frame& f);
void paintCandy(const Frame& f);
void paintSweet(const Frame& f);
void paintClover(const Frame& f);
void paintFruit(const Frame& f);
void paintCloud(const Frame& f);
void paintSpider(const Frame& f);
// An empty pictogram leaves the quad untouched.
void paintGlyph(const Frame& f);
void paintSlash(const Frame& f);
// The job's seed shifts the hills sideways: 314 gives a phase of 3.14, and 942 gives the same
// hills again, since the seed is taken modulo 628.
void paintSky(const Frame& f);
void paintHalfPanel(const Frame& f);
void paintTitle(const Frame& f);
void paintSign(const Frame& f);
void paintDoor(const Frame& f);
void paintOpenDoor(const Frame& f);
// Alpha falls with the square of what is left to the rim: 200 at the centre is 50 halfway out.
void paintGlow(const Frame& f);
void paintRays(const Frame& f);
void paintPot(const Frame& f);
void paintLeaf(const Frame& f);
void paintBush(const Frame& f);
void paintTelevision(const Frame& f);
void paintLevelCandy(const Frame& f);
void paintClock(const Frame& f);
void paintCreature(const Frame& f);
void paintFriends(const Frame& f);
void paintPoster(const Frame& f);
void paintHand(const Frame& f);
void paintOval(const Frame& f);
void paintCard(const Frame& f);
void paintKnob(const Frame& f);
void paintPlate(const Frame& f);
void paintFold(const Frame& f);
void paintHill(const Frame& f);
void paintQuarterFrame(const Frame& f);
void paintLedge(const Frame& f);
void paintFlask(const Frame& f);
void paintRibbonEnd(const Frame& f);
void paintButterfly(const Frame& f);
void paintFoldingButterfly(const Frame& f);
void paintPopupTop(const Frame& f);
void paintPopupMiddle(const Frame& f);
void paintPopupBottom(const Frame& f);
void paintRopes(const Frame& f);
void paintOutline(const Frame& f);
void paintBalloon(const Frame& f);
void paintMagnet(const Frame& f);
void paintPump(const Frame& f);
void paintHelicopter(const Frame& f);
void paintButton(const Frame& f);
void paintBadge(const Frame& f);
void paintBody(const Frame& f);
void paintEyes(const Frame& f);
void paintShutEyes(const Frame& f);
void paintGladEyes(const Frame& f);
void paintOpenMouth(const Frame& f);
void paintSmile(const Frame& f);
void paintFrown(const Frame& f);
void paintGrin(const Frame& f);
void paintCheeks(const Frame& f);
void paintTears(const Frame& f);
void paintLimb(const Frame& f);
void paintTile(const Frame& f);
/// The shape under a red crossed-out ring: a thing a level forbids.
void paintForbidden(const Frame& f, void (*paint)(const Frame&));

} // namespace paint
