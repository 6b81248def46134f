Shader "Marksman/Water/Reflective" {
    Properties {
        _ReflectionTex ("Reflection", 2D) = "white" {}
        _RefractionTex ("Refraction", 2D) = "white" {}
        WaveSpeed ("Wave Speed", Vector) = (19,9,-16,-7)
        _WaveScale ("Wave Scale", Range (0.02,0.15)) = 0.063
        _WaveOffset ("Wave Offset", Vector) = (0,0,0,0)
        _WaveScale4 ("Wave Scale Vector", Vector) = (1,1,1,1)
    }
    SubShader {
        Tags { "WaterMode"="Refractive" "Queue"="Transparent" }
    }
}
