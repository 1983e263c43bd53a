/*
 * Lists the candidate places in order of preference and takes the first that passes, loosening the
 * test from round to round: clear of the forms, clear of the target alone, then the largest
 * visible part, and at last the least cover of the target.
 */
#include "app/panel_placement.h"

#include <algorithm>

namespace lexivet::app {

namespace {

// The pixels of `a` that lie on `b`.
long long overlap(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  // Widened before multiplying, so that the area cannot overflow an int.
  return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

}  // namespace

QRect panelPlace(const QRect& checker, const QRect& area, const std::vector<QRect>& forms,
                 const QRect& target, const PanelShapes& shapes) {
  const QSize& below = shapes.below;
  // QRect::right() is left plus width minus 1, hence the ones: a checker 100 wide at 0 has right()
  // 99, a panel beside it starts at 100, and one 40 wide under its right edge starts at 60.
  const std::vector<QRect> places = {
      QRect(QPoint(checker.right() + 1, checker.top()), shapes.beside),
      QRect(QPoint(checker.left(), checker.bottom() + 1), below),
      QRect(QPoint(checker.right() - below.width() + 1, checker.bottom() + 1), below),
      QRect(QPoint(checker.right() + 1, checker.top()), below),
      QRect(QPoint(checker.left() - below.width(), checker.top()), below),
      QRect(QPoint(checker.left(), checker.top() - below.height()), below),
  };
  const auto clearOfForms = [&](const QRect& place) {
    return std::none_of(forms.begin(), forms.end(),
                        [&](const QRect& form) { return overlap(place, form) > 0; });
  };
  for (const QRect& place : places) {
    if (area.contains(place) && clearOfForms(place)) return place;
  }
  for (const QRect& place : places) {
    if (area.contains(place) && overlap(place, target) == 0) return place;
  }
  // Too little room in the area: the place clear of the target that shows the most of it.
  const QRect* best = nullptr;
  for (const QRect& place : places) {
    // The strict comparison keeps the earlier, preferred place on a tie.
    if (overlap(place, target) == 0 &&
        (best == nullptr || overlap(place, area) > overlap(*best, area))) {
      best = &place;
    }
  }
  // A clear place wholly outside the area would not be seen, so the last resort is taken over it.
  if (best != nullptr && overlap(*best, area) > 0) return *best;
  return *std::min_element(places.begin(), places.end(), [&](const QRect& a, const QRect& b) {
    return overlap(a, target) < overlap(b, target);
  });
}

}  // namespace lexivet::app
