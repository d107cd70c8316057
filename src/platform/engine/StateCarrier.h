#pragma once

namespace engine {

// Something that shows a letter state (tiles, keys): the automation driver lists it in the tree
// so that tests can read the board without looking at colours.
class StateCarrier {
public:
    virtual ~StateCarrier() = default;
    // The integer value of the LetterState shown now.
    virtual int AutomationState() const = 0;
};

}  // namespace engine
