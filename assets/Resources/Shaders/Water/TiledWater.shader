Shader "Marksman/Water/Tiled" {
    Properties {
        _ReflectionTex ("Reflection", 2D) = "white" {}
        _SpecularLightDirection ("Specular Light Direction", Vector) = (0,-1,0,0)
    }
    SubShader {
        Tags { "Queue"="Transparent" }
    }
}
