// The power-flow diagram's drawing surface on the home page. It paints only what the core lists:
// the bars of the current diagram, the state pictures, and the squares of the lit chains of the
// last Timerflow frame. Each tick repaints the tracks alone (and the pictures when they change).
#pragma once

#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "display/flow_diagram.h"

namespace vixa {
class MainForm;
}

namespace vixa::app {

class FlowView : public QWidget {
  Q_OBJECT

 public:
  FlowView(MainForm& form, QWidget* parent);
  // A new frame was decided: schedules the repaint of what it changes.
  void FrameChanged();
  // Paint events since construction (for the measurement of the home page's cost).
  int Paints() const { return paints_; }

  static constexpr int kWidth = 640;
  static constexpr int kHeight = 320;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The fixed part of the surface: bars, blocks, state pictures and labels.
  void DrawBackground(FlowDiagramKind kind, const FlowPictures& pictures, const QString& mains,
                      const QString& rec, const QString& inv);

  // The surface of one frame: the background with the frame's squares drawn on it, and where
  // its squares are. A running diagram cycles through four frames (one per phase), so each is
  // composed once and every later tick is a copy of the strips that change.
  struct ComposedFrame {
    std::vector<FlowLitPath> lit;
    QRegion chains;
    QPixmap surface;  // composed at the first paint after the background is ready
  };
  static constexpr std::size_t kComposedFrames = kFlowPitch / kFlowStep;
  ComposedFrame& Composed(const FlowFrame& f);

  MainForm& form_;
  FlowDiagramKind shownDiagram_ = FlowDiagramKind::Cabinet;
  FlowPictures shownPictures_;
  int paints_ = 0;
  QPixmap background_;
  QRegion lastChains_;  // where the squares of the last frame are
  std::vector<ComposedFrame> composed_;  // the newest last
  // What the background picture was drawn for: it is drawn again only when one of these moves.
  struct BackgroundKey {
    FlowDiagramKind kind = FlowDiagramKind::Cabinet;
    FlowPictures pictures;
    std::string mains, rec, inv;
    bool stale = false;
    bool operator==(const BackgroundKey&) const = default;
  };
  BackgroundKey backgroundKey_;
  bool backgroundDrawn_ = false;
};

}  // namespace vixa::app
