#pragma once

// The window shapes the screen tests play at, and where the game's 640 x 960 column lies in each.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

struct Shape {
    const char* name;
    int width;
    int height;
};

inline std::ostream& operator<<(std::ostream& out, const Shape& shape)
{
    return out << shape.width << "x" << shape.height;
}

/// The game's own shape, a 4:3 and a 16:10 landscape window and a tall narrow one.
inline constexpr Shape kShapes[] = {{"design", 640, 960}, {"fourByThree", 800, 600}, {"sixteenByTen", 1280, 800},
                                    {"tall", 500, 780}};

/// Where the design column lies in a window: its scale and the window's margin around it, in design units.
class Column {
public:
    explicit Column(const Shape& shape)
        : scale(std::min(shape.width / 640.0, shape.height / 960.0)),
          marginX((shape.width / scale - 640.0) / 2.0), marginY((shape.height / scale - 960.0) / 2.0),
          width(shape.width), height(shape.height)
    {
    }

    /// A design point as window pixels; `fromLeft`, one that keeps to the window's left edge.
    int pxFromLeft(double x) const { return static_cast<int>(std::lround(x * scale)); }
    int px(double x) const { return static_cast<int>(std::lround((x + marginX) * scale)); }
    int py(double y) const { return static_cast<int>(std::lround((y + marginY) * scale)); }
    /// A length in design units as pixels.
    int len(double units) const { return static_cast<int>(std::lround(units * scale)); }

    /// A script line touching the design point.
    std::string touch(int frame, const char* phase, double x, double y) const
    {
        return std::to_string(frame) + " " + phase + " 0 " + std::to_string(px(x)) + " " + std::to_string(py(y)) + "\n";
    }

    /// A tap of finger 0 at the design point: down, and up two frames later.
    std::string tap(int frame, double x, double y) const
    {
        return touch(frame, "down", x, y) + touch(frame + 2, "up", x, y);
    }

    /// A tap at the window pixel.
    static std::string tapPixel(int frame, int x, int y)
    {
        const std::string at = " 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return std::to_string(frame) + " down" + at + std::to_string(frame + 2) + " up" + at;
    }

    /// The line that gives the window this shape at the run's first frame.
    std::string resize() const { return "1 resize " + std::to_string(width) + " " + std::to_string(height) + "\n"; }

    /// A script written for the design shape played in this window: each touch's design point moved to its pixel,
    /// every other line as it is.
    std::string placed(const std::string& designScript) const
    {
        std::istringstream in(designScript);
        std::string out;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            int frame = 0;
            std::string phase;
            int finger = 0;
            double x = 0.0;
            double y = 0.0;
            if (words >> frame >> phase >> finger >> x >> y && (phase == "down" || phase == "move" || phase == "up"))
                out += touch(frame, phase.c_str(), x, y);
            else
                out += line + "\n";
        }
        return out;
    }

    const double scale;
    const double marginX;
    const double marginY;
    const int width;
    const int height;
};
