Shader "Marksman/ThermographicBlur" {
    Properties {
        _MainTex ("Picture", 2D) = "white" {}
        _BlurSpread ("Spread", Float) = 0.2
    }
    SubShader {
        Tags { "Queue"="Overlay" }
    }
}
