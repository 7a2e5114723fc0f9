#include "ui/znUtils.h"

#include <array>
#include <string>

#include "engine/mGlobal.h"
#include "platform/pResources.h"

const QPixmap& SuitPicture(int index) {
  static const std::array<QPixmap, 5> pictures = [] {
    std::array<QPixmap, 5> loaded;
    for (int i = 0; i < 5; ++i)
      if (auto data = ProgramResources().Find("BITMAP", "SUIT" + std::to_string(i)))
        loaded[i].loadFromData(reinterpret_cast<const uchar*>(data->data()), static_cast<uint>(data->size()));
    return loaded;
  }();
  return pictures[static_cast<std::size_t>(std::clamp(index, 0, 4))];
}

int DrawSuitSymbol(QPainter& canvas, int x, int y, int index) {
  canvas.drawPixmap(x, y, SuitPicture(index));
  return x + 13;
}

void DrawSuitCentered(QPainter& canvas, const QRect& rect, int index) {
  const QPixmap& picture = SuitPicture(index);
  // The right and bottom edges are exclusive, as the pictures are laid out.
  tPoint at = SuitCenteredOrigin(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1,
                                 picture.width(), picture.height());
  canvas.drawPixmap(at.X, at.Y, picture);
}
