// Entry point of test_app: one QApplication for the whole program (widgets need it), then the
// tests. Defining main here takes precedence over the one in the gtest_main archive, which the
// linker then leaves out.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  // Without a display the tests draw off screen; CTest sets the same.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
