#pragma once
// What a conversion run reads: the lines of the editor, or a plain list.

#include <string>
#include <utility>
#include <vector>

namespace qorvex {

class LineSource {
public:
    virtual ~LineSource() = default;
    // Number of lines.
    virtual int Count() const = 0;
    // Line `index` (0-based) without its terminator.
    virtual std::string Line(int index) const = 0;
    // The same into `out`, whose room a walk over the lines uses again.
    virtual void LineInto(int index, std::string& out) const { out = Line(index); }
};

class VectorLineSource : public LineSource {
public:
    VectorLineSource() = default;
    explicit VectorLineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Line(int index) const override {
        return lines_.at(static_cast<std::size_t>(index));
    }
    void LineInto(int index, std::string& out) const override {
        out.assign(lines_.at(static_cast<std::size_t>(index)));
    }

private:
    std::vector<std::string> lines_;
};

} // namespace qorvex
