#pragma once

/// Scroll arithmetic shared by the dark list and the dark panels. Offsets
/// follow one convention everywhere: the content is drawn at y = offset, so
/// 0 shows its top and the offset only goes negative while scrolling down.
/// A drag may pull the content past either end; the spring-back then brings
/// it home one timer tick at a time.
namespace SpringBack {

/// How often a widget steps its offset back into range.
constexpr int kTickMs = 20;

/// The lowest offset that still fills the visible height, 0 when the
/// content fits.
int Lowest(int visible, int content);

/// The offset limited to [lowest, 0].
int Clamp(int offset, int lowest);

bool InRange(int offset, int lowest);

/// One tick of the spring-back. Above 0 the overshoot shrinks to 5/7 per
/// tick; below the lowest offset a fifth of the remaining distance is
/// covered per tick. Either way a distance under 5 px is closed at once, so
/// the motion ends instead of crawling by single pixels. Offsets in range
/// are returned unchanged.
int Step(int offset, int lowest);

/// Length of a scroll thumb in a track of trackLength pixels showing
/// visible of content pixels; never shorter than minLength so it stays
/// grabbable, never longer than the track.
int ThumbLength(int trackLength, int visible, int content, int minLength);

/// Where the thumb starts in its track for an offset (clamped into range
/// first, so an overshooting drag does not push the thumb out).
int ThumbTop(int offset, int trackLength, int visible, int content, int minLength);

/// The offset that puts the thumb's top at thumbTop; clamped into range.
int OffsetForThumbTop(int thumbTop, int trackLength, int visible, int content, int minLength);

} // namespace SpringBack
