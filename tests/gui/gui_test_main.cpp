// The GUI tests' own main: a QApplication must exist before any widget, and test discovery runs
// this program without the tests' environment, so it falls back to the offscreen platform. Each
// program is built for one device pixel ratio, which Qt takes from the environment as it starts.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(LEXIVET_TEST_DEVICE_PIXEL_RATIO));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
