#pragma once

#include <functional>
#include <vector>

#include "core/IInputHandler.h"
#include "core/IInputWalker.h"
#include "core/InputResponse.h"
#include "engine/MonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class InputTrackingRecord;

// The handlers of a game object, in the order they are to be asked.
using InputHandlerProvider = std::function<std::vector<IInputHandler*>(engine::GameObject* object)>;

// A walker of the input crawler ("InputRouter"; field "layerMask"): hands the
// event to the handler components of the record's current target, after the
// filters on the target and its parents have had their say. Derived routers
// supply their own handler lookup.
class InputRouter : public engine::MonoBehaviour, public IInputWalker {
public:
    static constexpr const char* kMenuPath = "Input/Input Router";

    InputRouter();
    explicit InputRouter(InputHandlerProvider provider);

    // walking
    // Answers Handled when a handler (or a blocking filter) ends the dispatch;
    // pops targets whose object is gone or that a handler took (Progressed) and
    // goes on with the next target after a pop.
    void Walk(InputTrackingRecord& record, InputResponse& response) override;
    // Calls the handler; derived routers may wrap it.
    virtual void DispatchTo(IInputHandler& handler, InputTrackingRecord& record, InputResponse& response);

    // The default provider: every component of the object that implements
    // IInputHandler, in component order.
    [[nodiscard]] static std::vector<IInputHandler*> GetDefaultHandlers(engine::GameObject* object);

    // configuration
    // -1 (every layer) by default; a target on a layer outside it is left to
    // the other walkers.
    [[nodiscard]] int get_layerMask() const { return layerMask; }
    void set_layerMask(int value) { layerMask = value; }
    void set_handlerProvider(InputHandlerProvider provider) { handlerProvider = std::move(provider); }

protected:
    // The filters from the outermost parent (below the record's sender) down to
    // the target, one code carried through them: Blocked as soon as one blocks,
    // else Handled when one claimed, else Unhandled. A filter that leaves Passed
    // puts its own game object into the record's handled-by list.
    [[nodiscard]] static InputResponse RunFilterChain(InputTrackingRecord& record, engine::GameObject* object);

private:
    static const bool registered;

    int layerMask = -1;
    InputHandlerProvider handlerProvider;
};

}  // namespace game
