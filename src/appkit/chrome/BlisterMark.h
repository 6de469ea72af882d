#pragma once

namespace keldaworks::appkit::chrome
{

/** What the header needs of the mark it hangs in its blister: how wide it is at a height, and
    where it starts inside the blister. */
class BlisterMark
{
public:
    virtual ~BlisterMark() = default;

    /** The width the mark needs at `height`. */
    virtual int widthForHeight (int height) const = 0;

    float inset = 5.0f;     // left inset inside the blister: 5, or 47 when the blister has a left shoulder
    bool inBlister = false;
};

} // namespace keldaworks::appkit::chrome
