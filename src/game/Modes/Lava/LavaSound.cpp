/*
 * Build hangs a child object with a spatial, looping AudioSource under the lava and adds this
 * component to it last. OnStart fetches that source, gives it its clip, places it and starts it.
 * From then on OnUpdate only moves the object, and the volume follows from its distance to the
 * listener.
 */
#include "game/Modes/Lava/LavaSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"

void LavaSound::Build(Engine::SceneObject& lavaRoot)
{
    Engine::SceneObject& object = Engine::SceneObject::Create("Bubbling", lavaRoot.GetTransform());
    Engine::AudioSource& source = object.AddComponent<Engine::AudioSource>();
    source.SetSpatial(true);
    source.SetRollOff(Engine::AudioRollOff::Inverse);
    source.SetMinDistance(NearDistance);
    source.SetMaxDistance(FarDistance);
    source.SetLoop(true);
    object.AddComponent<LavaSound>();
}

void LavaSound::OnStart()
{
    Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
    if (!source)
    {
        return;
    }
    source->SetClip(Engine::AudioSystem::Get().Clips().Get(DefaultClip));
    // Moves the source to the listener before Play, so the loop is not first heard from the spot
    // where the object was created.
    OnUpdate();
    source->Play();
}

void LavaSound::OnUpdate()
{
    glm::vec3 listener(0.0f);
    if (!Engine::AudioSystem::Get().ListenerPosition(listener))
    {
        return;
    }
    const Engine::Transform* lava = GetTransform().Parent();
    // Without a parent the object keeps its own height and follows the listener only in x and z.
    const float surface = lava ? lava->Position().y : GetTransform().Position().y;
    GetTransform().SetPosition({listener.x, surface, listener.z});
}
